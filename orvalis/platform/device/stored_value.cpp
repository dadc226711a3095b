#include "orvalis/platform/device/stored_value.h"

#include <fmt/core.h>

#include <mutex>
#include <set>
#include <string>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::stored {
namespace {

// A value that does not read is read again at every use until a save replaces it; once is enough to hear of it.
struct Reported {
  std::mutex Mutex;
  std::set<std::string, std::less<>> Names;

  bool First(std::string_view name) {
    const std::scoped_lock lock(Mutex);
    return Names.emplace(name).second;
  }
};

}  // namespace

void ReportUnreadable(std::string_view name, const std::exception& error) {
  if (!Runtime::Current().Slot<Reported>().First(name)) return;
  console::Error(fmt::format("The stored value {} does not read, and counts as absent until it is saved again: {}",
                             name, Describe(error)));
}

}  // namespace Orvalis::stored
