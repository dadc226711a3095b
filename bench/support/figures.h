#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

namespace Orvalis::bench {

using benchmark::DoNotOptimize;

/// Adds one row to the table that `./dev bench` ends with. The row is `over` when `value` exceeds `limit`.
void Report(std::string name, double value, double limit, std::string unit = "");

/// Adds a row that only reports `value`, for a figure that has no limit.
void Show(std::string name, double value, std::string unit = "");

/// Performs the measured operation `count` times.
using Loop = std::function<void(std::int64_t count)>;

/// The wall time of `subject` over that of `baseline`: the median of interleaved repetitions.
double Ratio(const Loop& subject, const Loop& baseline);

/// How often `operator new` ran, on any thread, during `action`.
double Allocations(const std::function<void()>& action);

/// By how many MiB the peak of resident memory during `action` lay above its start.
double ResidentGrowth(const std::function<void()>& action);

bool Register(const char* file, void (*measure)());

}  // namespace Orvalis::bench

/// Defines a function that measures and reports one or more figures.
#define ORVALIS_BENCH(name)                                                                   \
  void name();                                                                                \
  [[maybe_unused]] const bool k##name##Known = ::Orvalis::bench::Register(__FILE__, &(name)); \
  void name()
