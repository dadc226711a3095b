#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "orvalis/base/error.h"
#include "orvalis/platform/device/device_host.h"

namespace Orvalis::sample {

/// What the command line says.
struct Options {
  bool Help = false;
  bool Tour = false;
  bool Portrait = false;
  DeviceLocale Locale;
  std::filesystem::path Data = "build/data";
  std::filesystem::path Pictures = "build/tour";
};

struct UsageError : Error {
  using Error::Error;
};

/// Of two values for one flag the later holds. Throws `UsageError`.
Options ParseOptions(std::span<char* const> arguments);

std::string_view Usage();

}  // namespace Orvalis::sample
