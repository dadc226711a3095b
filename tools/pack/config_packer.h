#pragma once

#include <filesystem>
#include <string_view>

namespace Orvalis::tools {

/// Enciphers the common configuration in the JSON file `input` into `output`, for `CommonConfigManager` to read. `key`
/// is in the clear. A mistake in the JSON, an unknown member included, throws an `Error` before anything is written.
void PackCommonConfig(const std::filesystem::path& input, const std::filesystem::path& output, std::string_view key);

}  // namespace Orvalis::tools
