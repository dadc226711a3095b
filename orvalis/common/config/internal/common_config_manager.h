#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "orvalis/common/config/common_config.h"

namespace HostCommon {

/// The packaged common configuration: its JSON, enciphered with DES, as Base64 text. Main thread only.
class CommonConfigManager {
 public:
  /// The packaged file "cmjax.bytes".
  static std::filesystem::path ChannelNamePath();

  /// Unscrambled from the build settings at each use.
  static std::string secretKey();

  /// The file's record, which is loaded unless one is held. Null if the file holds a JSON null.
  static std::shared_ptr<Orvalis::Common::CommonConfig> CommonConfig();

  /// Reads the file anew. Throws `crypto::CryptoError` if it is missing or does not decipher, and `json::Error` if it
  /// holds no such record.
  static void LoadCommonConfig();

  /// For build tooling, where the packaged folder can be written. Throws `io::IoError`.
  static void SaveCommonConfig(const Orvalis::Common::CommonConfig& channelConfig);
};

}  // namespace HostCommon
