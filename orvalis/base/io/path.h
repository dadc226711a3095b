#pragma once

#include <filesystem>
#include <optional>

#include "orvalis/base/api.h"

namespace Orvalis::io {

/// Whether `path` lies below `folder`, once both are made absolute and "." and ".." are resolved. A folder is not
/// inside itself. Neither has to exist. This goes by the text alone: a symbolic link below the folder may still lead
/// out of it, so a path that is to be opened is checked with `IsInsideOnDisk`.
ORVALIS_API bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& path);

/// The normalised path of a name that came from outside, such as a manifest's entry, below `folder`. None if the name
/// is absolute or does not lead below the folder. By the text alone, as `IsInside`.
ORVALIS_API std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& folder,
                                                               const std::filesystem::path& name);

/// What the caller does with the file itself, which decides whether a symbolic link in its place matters.
enum class ORVALIS_API FinalLink {
  /// Puts a new file in its place by a rename, or deletes it. Each takes away a link that stands there and leaves its
  /// target untouched, so such a link is not followed.
  Replaced,
  /// Opens it, which follows a link that stands there: the link's target must lie inside too.
  Followed,
};

/// `IsInside`, and on the disk as it is at the call: `path` leads below the real path of `folder` as the system would
/// look it up, through every symbolic link on the way (one in the place of the file itself only if `final` says so).
/// The folder's own links are followed. A link is followed by what it says, whether or not its target exists, and
/// what does not exist yet is taken as written. A part that cannot be examined, or links that go round, count as
/// outside. Blocks on the disk; any thread.
///
/// It opens nothing, so it holds against the links that stand when it is called, such as one put there while the game
/// was not running. A link that is made or changed between this call and the caller's open is not caught. A hard link
/// and a folder mounted from elsewhere are not seen: to the lookup they are a file and a folder like any other.
ORVALIS_API bool IsInsideOnDisk(const std::filesystem::path& folder, const std::filesystem::path& path,
                                FinalLink final);

/// `ResolveInside`, and the result checked on the disk as `IsInsideOnDisk` checks it.
ORVALIS_API std::optional<std::filesystem::path> ResolveInsideOnDisk(const std::filesystem::path& folder,
                                                                     const std::filesystem::path& name,
                                                                     FinalLink final);

}  // namespace Orvalis::io
