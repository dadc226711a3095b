// The common layer: results, the messenger and input checks.
#include <gmock/gmock.h>

#include "orvalis/common/input/regex_util.h"
#include "orvalis/common/messenger/event_system.h"
#include "orvalis/common/results/failure.h"
#include "orvalis/common/results/result.h"
#include "orvalis/common/tables/csv_serializer.h"
#include "tests/support/test_runtime.h"

namespace Orvalis::examples {
namespace {

// [result]
ORVALIS_ENUM(SaveErrorKind, std::int32_t, NotSignedIn, TooLarge);
using SaveResult = Services::Core::Result<std::size_t, Services::Core::Failure<SaveErrorKind>>;

SaveResult CheckSave(bool signedIn, std::string_view data) {
  if (!signedIn) return SaveResult::Err({.Error = SaveErrorKind::NotSignedIn});
  if (data.size() > 1024) return SaveResult::Err({.Error = SaveErrorKind::TooLarge, .Description = "Over 1 KiB."});
  return SaveResult::Ok(data.size());
}
// [/result]

TEST(CommonGuide, GivesAResultThatIsASuccessOrAnError) {
  // [unwrap]
  const SaveResult saved = CheckSave(true, "level=3");
  const std::size_t size = saved.IsOk() ? saved.Unwrap() : 0;  // Unwrapping an error throws.
  const SaveResult refused = CheckSave(false, "level=3");
  const SaveErrorKind why = refused.Error().Error;  // SaveErrorKind::NotSignedIn
  // [/unwrap]
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(why, SaveErrorKind::NotSignedIn);
  EXPECT_THROW(refused.Unwrap(), SaveResult::ResultException);
  EXPECT_EQ(CheckSave(true, std::string(2000, 'x')).Error().Error, SaveErrorKind::TooLarge);
}

TEST(CommonGuide, BroadcastsOnAChannelOfTheMessenger) {
  test::TestRuntime runtime;
  // [messenger]
  enum class GameEvent { Scored = 100 };
  int total = 0;
  const Delegate<void(int)> addUp = [&total](int points) { total += points; };
  Utils::EventSystem::AddListener<int>(GameEvent::Scored, addUp);
  Utils::EventSystem::Broadcast(GameEvent::Scored, 5);
  Utils::EventSystem::RemoveListener<int>(GameEvent::Scored, addUp);
  // [/messenger]
  Utils::EventSystem::Broadcast(GameEvent::Scored, 7);
  EXPECT_EQ(total, 5);
}

TEST(CommonGuide, ChecksWhatAPlayerTyped) {
  // [checks]
  using Common::InputChecks;
  const bool email = InputChecks::IsEmail("ann@example.com");    // true
  const bool phone = InputChecks::IsPhoneNumber("13812345678");  // true: eleven digits, the first a 1
  const bool code = InputChecks::IsSixNumber("12345");           // false
  // [/checks]
  EXPECT_TRUE(email);
  EXPECT_TRUE(phone);
  EXPECT_FALSE(code);
}

// [level]
struct Level {
  std::string Name;
  std::int32_t Stars = 0;

  static constexpr auto kFields = std::tuple{json::Field("name", &Level::Name), json::Field("stars", &Level::Stars)};
};
// [/level]

TEST(CommonGuide, ReadsATableIntoRecords) {
  // [csv]
  using Utils::CsvUtil::CSVSerializer;
  const std::vector<Level> levels =
      CSVSerializer::Deserialize<Level>(CSVSerializer::ParseCSV("name,stars\nMeadow,3\n"));
  // [/csv]
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].Name, "Meadow");
  EXPECT_EQ(levels[0].Stars, 3);
  EXPECT_THROW(CSVSerializer::Deserialize<Level>(CSVSerializer::ParseCSV("name,stars\nCave,many\n")), FormatError);
}

}  // namespace
}  // namespace Orvalis::examples
