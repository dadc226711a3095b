#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench/support/figures.h"
#include "bench/support/system.h"

namespace Orvalis::bench {
namespace {

constexpr std::string_view kFacade = "#include \"orvalis/launcher/sdk/orvalis_sdk.h\"\n";

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

void Write(const std::filesystem::path& file, std::string_view text) { std::ofstream(file) << text; }

/// The compiler and flags of the release build, as a game's release build compiles a file against the library.
std::vector<std::string> Compiling(const std::filesystem::path& source) {
  std::vector<std::string> command = LinesOf(ORVALIS_RELEASE_COMPILER);
  command.insert(command.end(), {"-c", source.string(), "-o", "/dev/null"});
  return command;
}

/// The headers of the library that compiling `source` reads, as the compiler lists them.
std::vector<std::filesystem::path> LibraryHeadersRead(const std::filesystem::path& source,
                                                      const std::filesystem::path& folder) {
  std::vector<std::string> command = LinesOf(ORVALIS_RELEASE_COMPILER);
  command.insert(command.end(), {"-H", "-fsyntax-only", source.string()});
  const std::filesystem::path listing = folder / "headers.txt";
  Run(command, listing);
  const std::string library = std::string(ORVALIS_SOURCE_FOLDER) + "/orvalis/";
  std::vector<std::filesystem::path> headers;
  for (const std::string& line : LinesOf(listing)) {
    const auto path = line.find_first_not_of('.');
    if (path == 0 || path == std::string::npos || line[path] != ' ') continue;
    std::string header = std::filesystem::weakly_canonical(line.substr(path + 1)).string();
    if (header.starts_with(library)) headers.emplace_back(std::move(header));
  }
  return headers;
}

/// The standard headers that `files` include: what the facade needs of the standard library, whoever of ours
/// includes it.
std::set<std::string> StandardIncludes(const std::vector<std::filesystem::path>& files) {
  std::set<std::string> names;
  for (const auto& file : files) {
    for (const std::string& line : LinesOf(file)) {
      if (!line.starts_with("#include <")) continue;
      const std::string name = line.substr(10, line.find('>') - 10);
      // <fmt/core.h> and <unistd.h> are no standard headers of C++.
      if (name.find_first_of("/.") == std::string::npos) names.insert(name);
    }
  }
  return names;
}

double Seconds(const std::vector<std::string>& command) {
  const auto start = std::chrono::steady_clock::now();
  Run(command);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

// What including the SDK facade costs a game's file beyond the standard headers that it brings in anyway.
ORVALIS_BENCH(FacadeCompileTime) {
  const TemporaryFolder folder("orvalis-bench-compile");
  const std::filesystem::path facade = folder.Path() / "facade.cpp";
  const std::filesystem::path standard = folder.Path() / "standard.cpp";
  Write(facade, kFacade);
  const std::vector<std::filesystem::path> read = LibraryHeadersRead(facade, folder.Path());
  std::string includes;
  for (const std::string& name : StandardIncludes(read)) includes += "#include <" + name + ">\n";
  Write(standard, includes);

  const std::vector<std::string> compilingFacade = Compiling(facade);
  const std::vector<std::string> compilingStandard = Compiling(standard);
  Seconds(compilingStandard);  // The facade's headers are in the file cache already.
  constexpr int kRepetitions = 7;
  std::vector<double> facadeTimes;
  std::vector<double> standardTimes;
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    const bool facadeFirst = repetition % 2 == 0;
    const double first = Seconds(facadeFirst ? compilingFacade : compilingStandard);
    const double second = Seconds(facadeFirst ? compilingStandard : compilingFacade);
    facadeTimes.push_back(facadeFirst ? first : second);
    standardTimes.push_back(facadeFirst ? second : first);
  }
  Report("Compiling a file with the SDK facade, over one with the standard headers it needs",
         Median(facadeTimes) / Median(standardTimes), 1.5, "x");
}

}  // namespace
}  // namespace Orvalis::bench
