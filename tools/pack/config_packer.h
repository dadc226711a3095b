#pragma once

#include <filesystem>
#include <string>

namespace Orvalis::tools {

/// In the clear.
struct ConfigSecrets {
  std::string Key;
  /// The common configuration has none.
  std::string Iv;
};

/// Enciphers the JSON file `input` into `output`, whose name says which configuration it is: "cmjax.bytes",
/// "distroConfig.bytes", "project.bytes", "rnjax.bytes" or "RealNameConfig.data". A mistake in the JSON, an unknown
/// member included, throws an `Error` before anything is written.
void PackConfig(const std::filesystem::path& input, const std::filesystem::path& output, const ConfigSecrets& secrets);

}  // namespace Orvalis::tools
