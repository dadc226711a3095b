/*
 * Collects figures from the benchmarks and ends the run with a table of them. Benchmarks enter a
 * shared list through `Register` while statics are initialised; `Run` then calls those that the
 * first command-line argument selects, and prints the rows they add through `Report` and `Show`.
 */
#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/figures.h"

namespace Orvalis::bench {
namespace {

struct Benchmark {
  std::string_view File;
  void (*Measure)();
};

struct Row {
  std::string Name;
  double Value;
  /// None for a figure that is only reported.
  std::optional<double> Limit;
  std::string Unit;

  bool Ok() const { return !Limit || Value <= *Limit; }
};

// A local static, since `Register` is called from initialisers in other source files, which may
// run before this file's own statics are ready.
std::vector<Benchmark>& Benchmarks() {
  static std::vector<Benchmark> benchmarks;
  return benchmarks;
}

std::vector<Row> rows;

int Run(const std::string& folder) {
  for (const auto& [file, measure] : Benchmarks()) {
    // The slashes make the folder match whole: `text` takes `bench/text/a.cpp` but not
    // `bench/textures/a.cpp`.
    if (!folder.empty() && file.find("bench/" + folder + "/") == std::string_view::npos) continue;
    fmt::print(stderr, "measuring {}\n", file.substr(file.rfind("bench/")));
    measure();
  }
  fmt::print("\n{:<84} {:>12} {:>10}\n", "figure", "value", "limit");
  for (const Row& row : rows) {
    const std::string limit =
        row.Limit ? fmt::format("{:>6g} {:<3}", *row.Limit, row.Unit) : fmt::format("{:>6} {:<3}", "none", "");
    fmt::print("{:<84} {:>8.2f} {:<3} {} {}\n", row.Name, row.Value, row.Unit, limit, row.Ok() ? "ok" : "over");
  }
  // A run without rows fails too, so a mistyped folder does not pass.
  return !rows.empty() && std::ranges::all_of(rows, &Row::Ok) ? 0 : 1;
}

}  // namespace

bool Register(const char* file, void (*measure)()) {
  Benchmarks().push_back({file, measure});
  return true;
}

void Report(std::string name, double value, double limit, std::string unit) {
  rows.push_back({std::move(name), value, limit, std::move(unit)});
}

void Show(std::string name, double value, std::string unit) {
  rows.push_back({std::move(name), value, std::nullopt, std::move(unit)});
}

}  // namespace Orvalis::bench

int main(int argc, char** argv) { return Orvalis::bench::Run(argc > 1 ? argv[1] : ""); }
