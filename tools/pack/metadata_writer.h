#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Orvalis::tools {

/// Creates or replaces the supplementary metadata of the ahead-of-time module `module`, which `hot_update` checks
/// and notes, with the bytes of `payload` after its header. Throws `ArgumentError` for a name that the format cannot
/// hold, and `io::IoError`.
void WriteMetadata(const std::filesystem::path& path, const std::string& module,
                   const std::optional<std::filesystem::path>& payload = std::nullopt);

}  // namespace Orvalis::tools
