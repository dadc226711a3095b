#pragma once

#include <filesystem>
#include <optional>

namespace Orvalis::io {

/// Whether `path` lies below `folder`, once both are made absolute and "." and ".." are resolved. A folder is not
/// inside itself. Neither has to exist, and symbolic links are not followed.
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& path);

/// The normalised path of a name that came from outside, such as a manifest's entry, below `folder`. None if the name
/// is absolute or does not lead below the folder.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& folder,
                                                   const std::filesystem::path& name);

}  // namespace Orvalis::io
