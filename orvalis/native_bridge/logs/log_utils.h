#pragma once

#include <cstdint>
#include <string_view>

#include "orvalis/base/api.h"

namespace CoreKit::Util {

/// The kit's console log, which any thread may use, and a cache of the whole console on disk, which one thread at a
/// time starts and stops.
struct ORVALIS_API LogUtils {
  /// Writes "[MT] ", the module's name and the message, unless the module was switched off.
  static void ShowLog(std::string_view moduleName, std::string_view msg);
  static void SetLogEnbale(std::string_view moduleName, bool state);

  /// Writes the bare message if the general switch is on. It starts off, and has no say over the modules.
  static void ShowLog(std::string_view msg);
  static void SetLogEnbale(bool state);

  /// Renames "mt" in the persistent folder to "mt_last", and then appends the console's lines to "mt" as Base64, every
  /// `cacheInterval` milliseconds. Caching ends for this run once the text would reach `cacheSize` bytes as UTF-16. A
  /// cache that runs already only takes the new values. A failure is logged. A symbolic link in the place of "mt" is
  /// renamed as it stands, and no line is written through one: meeting one later ends the caching.
  static void StartLogCache(std::int32_t cacheInterval, std::int64_t cacheSize);

  /// Blocks until a write in progress has ended. Lines that are not written yet wait for the next start.
  static void StopLogCache();

  /// Stops the cache and deletes both files.
  static void ClearLogCache();
};

}  // namespace CoreKit::Util
