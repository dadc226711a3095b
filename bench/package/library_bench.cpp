#include <algorithm>
#include <filesystem>

#include "bench/support/figures.h"
#include "bench/support/system.h"

namespace Orvalis::bench {

// What a phone carries and what its dynamic linker sees, of the library that this program loads.
ORVALIS_BENCH(LibraryFootprint) {
  const TemporaryFolder folder("orvalis-bench-strip");
  const std::filesystem::path stripped = folder.Path() / "liborvalis.so";
  Run({ORVALIS_STRIP, "-o", stripped.string(), ORVALIS_LIBRARY});
  Report("Size of the release library after strip", static_cast<double>(file_size(stripped)) / (1024 * 1024), 7, "MiB");

  const std::string symbols = Output({ORVALIS_NM, "-D", "--defined-only", ORVALIS_LIBRARY});
  Report("Dynamic symbols that the library exports", static_cast<double>(std::ranges::count(symbols, '\n')), 8000);
}

}  // namespace Orvalis::bench
