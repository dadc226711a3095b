#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/support/figures.h"

namespace Orvalis::bench {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

/// What `command` prints; throws if it fails.
std::string Output(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  char buffer[1 << 16];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
  if (pclose(pipe) != 0) throw std::runtime_error(command + " failed");
  return output;
}

}  // namespace

// What a phone carries and what its dynamic linker sees, of the library that this program loads.
ORVALIS_BENCH(LibraryFootprint) {
  const fs::path stripped = fs::temp_directory_path() / fmt::format("orvalis-bench-stripped-{}.so", getpid());
  Output(fmt::format("llvm-strip-19 -o {} {}", Quoted(stripped.string()), Quoted(ORVALIS_LIBRARY)));
  const double size = static_cast<double>(fs::file_size(stripped)) / (1024 * 1024);
  fs::remove(stripped);
  Report("Size of the release library after strip", size, 7, "MiB");

  const std::string symbols = Output(fmt::format("llvm-nm-19 -D --defined-only {}", Quoted(ORVALIS_LIBRARY)));
  Report("Dynamic symbols that the library exports", static_cast<double>(std::ranges::count(symbols, '\n')), 8000);
}

}  // namespace Orvalis::bench
