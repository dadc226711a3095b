#include <filesystem>

#include "bench/support/figures.h"
#include "bench/support/system.h"

namespace Orvalis::bench {
namespace {

/// Installs this build into `prefix` as a game's developer does, and throws unless that succeeds.
void Install(const std::filesystem::path& prefix) {
  Run({ORVALIS_CMAKE, "--install", ORVALIS_BUILD_FOLDER, "--prefix", prefix.string()});
}

// What a game's compiler may read: every header below the prefix's include folder, the library's and the hosts'. It has
// no limit: whatever a game calls is installed, and the figure says what that costs.
ORVALIS_BENCH(InstalledHeaders) {
  const TemporaryFolder prefix("orvalis-bench-prefix");
  Install(prefix.Path());
  double headers = 0;
  for (const auto& found : std::filesystem::recursive_directory_iterator(prefix.Path() / "include")) {
    if (found.is_regular_file() && found.path().extension() == ".h") ++headers;
  }
  Show("Headers the package installs", headers);
}

}  // namespace
}  // namespace Orvalis::bench
