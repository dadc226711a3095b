// The common layer: a result, a table's record, and the calls that the common guide shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "orvalis/base/json/json.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/common/results/failure.h"
#include "orvalis/common/results/result.h"

namespace Orvalis::examples {

// [save_result]
ORVALIS_ENUM(SaveErrorKind, std::int32_t, NotSignedIn, TooLarge);
using SaveResult = Services::Core::Result<std::size_t, Services::Core::Failure<SaveErrorKind>>;
// [/save_result]

SaveResult CheckSave(bool signedIn, std::string_view data);

/// The size of a save that passed, and why another was refused.
std::pair<std::size_t, SaveErrorKind> UnwrapSaves();

/// Broadcasts a score to a handler that it then removes, and gives what the handler added up.
int AddUpBroadcasts();

/// Whether an address, a phone number and a five-digit code pass their checks.
std::tuple<bool, bool, bool> CheckTypedInput();

// [level]
struct Level {
  std::string Name;
  std::int32_t Stars = 0;

  static constexpr auto kFields = std::tuple{json::Field("name", &Level::Name), json::Field("stars", &Level::Stars)};
};
// [/level]

std::vector<Level> ReadLevels();

}  // namespace Orvalis::examples
