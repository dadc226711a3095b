/*
 * Runs the guide's examples of results, broadcasts, checks on typed input and tables. Failures are
 * tested in two forms: as an error value to be read, and as an exception from unwrapping or
 * parsing.
 */
#include "docs/examples/common.h"

#include <gmock/gmock.h>

#include "orvalis/common/messenger/event_system.h"
#include "orvalis/common/tables/csv_serializer.h"
#include "tests/support/test_runtime.h"

namespace Orvalis::examples {
namespace {

TEST(CommonGuide, GivesAResultThatIsASuccessOrAnError) {
  EXPECT_EQ(UnwrapSaves(), std::pair(std::size_t{7}, SaveErrorKind::NotSignedIn));
  EXPECT_THROW(CheckSave(false, "level=3").Unwrap(), SaveResult::ResultException);
  // Signed in this time, so the check gets as far as the length of the text.
  EXPECT_EQ(CheckSave(true, std::string(2000, 'x')).Error().Error, SaveErrorKind::TooLarge);
}

TEST(CommonGuide, BroadcastsOnAChannelOfTheMessenger) {
  test::TestRuntime runtime;
  EXPECT_EQ(AddUpBroadcasts(), 5);
  // The handler is gone, so the channel takes another signature.
  enum class GameEvent { Scored = 100 };
  // Would clash with the earlier signature if the guide's handler were still listening on the
  // channel.
  EXPECT_NO_THROW(Utils::EventSystem::Broadcast(GameEvent::Scored, std::string("seven")));
}

TEST(CommonGuide, ChecksWhatAPlayerTyped) { EXPECT_EQ(CheckTypedInput(), std::tuple(true, true, false)); }

TEST(CommonGuide, ReadsATableIntoRecords) {
  const std::vector<Level> levels = ReadLevels();
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].Name, "Meadow");
  EXPECT_EQ(levels[0].Stars, 3);
  using Utils::CsvUtil::CSVSerializer;
  // "many" is not a number, so the row is refused instead of being read as zero stars.
  EXPECT_THROW(CSVSerializer::Deserialize<Level>(CSVSerializer::ParseCSV("name,stars\nCave,many\n")), FormatError);
}

}  // namespace
}  // namespace Orvalis::examples
