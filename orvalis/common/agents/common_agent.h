#pragma once

#include <string_view>

namespace HostCommon {

/// Starts the common hub. Main thread only.
class CommonAgent {
 public:
  /// Installs the common family's log, JSON, storage and resource agents and the packaged configuration; a log,
  /// storage or configuration that was installed earlier stays. Then it sets the configuration's version from the
  /// bundle's, and its channel unless `channelName` is empty.
  ///
  /// Throws as `CommonConfigManager::LoadCommonConfig` does, and may then be tried again. After a success it does
  /// nothing.
  static void Init(std::string_view channelName = {});

  static bool IsInit();
};

}  // namespace HostCommon
