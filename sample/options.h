#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "orvalis/base/time/time_span.h"
#include "orvalis/platform/device/device_host.h"
#include "sandbox/program/flags.h"

namespace Orvalis::sample {

/// The device's calendar set wrong: ahead of the true time by `By`, or behind it for a negative span, from step
/// `FromStep` of the tour on, or from the start without one.
struct WrongCalendar {
  TimeSpan By;
  std::optional<int> FromStep;
};

/// What the command line says.
struct Options {
  bool Help = false;
  bool Tour = false;
  bool Portrait = false;
  /// Whether the library's log is printed on standard error as well as kept in its file.
  bool Verbose = false;
  DeviceLocale Locale;
  std::filesystem::path Data = "build/data";
  std::filesystem::path Pictures = "build/tour";
  /// The seed from which the backend disturbs its replies, if it does.
  std::optional<std::uint64_t> Faults;
  /// The share of its replies that it disturbs, in percent.
  int FaultPercent = 20;
  /// Where the backend adds each token that it gives out, if anywhere.
  std::filesystem::path Secrets;
  std::optional<WrongCalendar> Calendar;
  /// How many minutes the tour's minor plays on the evening before nine, a few of the ten left.
  int PlayMinutes = 3;
};

/// The most minutes that the minor can play on the tour's evening.
inline constexpr int kMostPlayMinutes = 9;

using sandbox::UsageError;

/// Of two values for one flag the later holds. Throws `UsageError`.
Options ParseOptions(std::span<char* const> arguments);

std::string_view Usage();

}  // namespace Orvalis::sample
