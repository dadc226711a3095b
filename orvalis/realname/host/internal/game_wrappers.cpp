#include "orvalis/realname/host/internal/game_wrappers.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <vector>

#include "orvalis/base/error.h"
#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/common/config/installed_record.h"
#include "orvalis/realname/records/real_name_wrapper.h"

namespace Orvalis::RealName {

void RequireGameWrappers(std::string_view caller) {
  std::vector<std::string_view> missing;
  if (!Common::InstalledRecord<Common::CommonWrapper>::Peek())
    missing.emplace_back("Common::CommonWrapper::SetWrapper");
  if (!Common::InstalledRecord<RealNameWrapper>::Peek()) missing.emplace_back("RealNameWrapper::SetWrapper");
  if (missing.empty()) return;
  throw InvalidOperationError(
      fmt::format("{} needs the game's wrappers first: call {} before it.", caller, fmt::join(missing, " and ")));
}

}  // namespace Orvalis::RealName
