#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "orvalis/base/json/field.h"

namespace HostCommon {

/// The version that the build stamps into the package.
struct CurrentBundleVersion {
  std::string version;
  std::int32_t bundleVersionCode = 0;

  /// The packaged file "bundleVersionData.txt".
  static std::filesystem::path path();
  static CurrentBundleVersion defaultBundleVersion() { return {"2.2.1", 20250}; }

  /// Read once, through the common facades. If that gives nothing or fails, the default stays for good.
  static const CurrentBundleVersion& currentBundleVersion();

  static constexpr auto kFields =
      std::tuple{Orvalis::json::Field("version", &CurrentBundleVersion::version),
                 Orvalis::json::Field("bundleVersionCode", &CurrentBundleVersion::bundleVersionCode)};
};

}  // namespace HostCommon
