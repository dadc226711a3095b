// The common layer: results, the messenger and input checks.
#include "docs/examples/common.h"

#include "orvalis/common/input/regex_util.h"
#include "orvalis/common/messenger/event_system.h"
#include "orvalis/common/tables/csv_serializer.h"

namespace Orvalis::examples {

// [result]
SaveResult CheckSave(bool signedIn, std::string_view data) {
  if (!signedIn) return SaveResult::Err({.Error = SaveErrorKind::NotSignedIn});
  if (data.size() > 1024) return SaveResult::Err({.Error = SaveErrorKind::TooLarge, .Description = "Over 1 KiB."});
  return SaveResult::Ok(data.size());
}
// [/result]

std::pair<std::size_t, SaveErrorKind> UnwrapSaves() {
  // [unwrap]
  const SaveResult saved = CheckSave(true, "level=3");
  const std::size_t size = saved.IsOk() ? saved.Unwrap() : 0;  // Unwrapping an error throws.
  const SaveResult refused = CheckSave(false, "level=3");
  const SaveErrorKind why = refused.Error().Error;  // SaveErrorKind::NotSignedIn
  // [/unwrap]
  return {size, why};
}

int AddUpBroadcasts() {
  // [messenger]
  enum class GameEvent { Scored = 100 };
  int total = 0;
  const Delegate<void(int)> addUp = [&total](int points) { total += points; };
  Utils::EventSystem::AddListener<int>(GameEvent::Scored, addUp);
  Utils::EventSystem::Broadcast(GameEvent::Scored, 5);
  Utils::EventSystem::RemoveListener<int>(GameEvent::Scored, addUp);
  // [/messenger]
  return total;
}

std::tuple<bool, bool, bool> CheckTypedInput() {
  // [checks]
  using Common::InputChecks;
  const bool email = InputChecks::IsEmail("ann@example.com");    // true
  const bool phone = InputChecks::IsPhoneNumber("13812345678");  // true: eleven digits, the first a 1
  const bool code = InputChecks::IsSixNumber("12345");           // false
  // [/checks]
  return {email, phone, code};
}

std::vector<Level> ReadLevels() {
  // [csv]
  using Utils::CsvUtil::CSVSerializer;
  const std::vector<Level> levels =
      CSVSerializer::Deserialize<Level>(CSVSerializer::ParseCSV("name,stars\nMeadow,3\n"));
  // [/csv]
  return levels;
}

}  // namespace Orvalis::examples
