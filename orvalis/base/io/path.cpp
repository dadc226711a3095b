#include "orvalis/base/io/path.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace Orvalis::io {
namespace {

namespace fs = std::filesystem;

// As many as Linux follows in one lookup before it gives up with ELOOP.
constexpr int kMostLinks = 40;

fs::path Absolute(const fs::path& path) { return path.is_absolute() ? path : fs::current_path() / path; }

fs::path Normalise(const fs::path& path) {
  const fs::path normal = Absolute(path).lexically_normal();
  // A closing separator would count as one more, empty component.
  return normal.has_filename() ? normal : normal.parent_path();
}

bool MeansNotFound(std::error_code code) {
  return code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory;
}

/// Puts the parts of `path` on `pending`, which is taken from the back, so that they come in order.
void PushParts(std::vector<fs::path>& pending, const fs::path& path) {
  const fs::path relative = path.relative_path();
  for (auto part = relative.end(); part != relative.begin();) pending.push_back(*--part);
}

/// Where the system's lookup of the absolute `path` ends: each symbolic link on the way is replaced by what it says,
/// the last part's only if `followLast`. What does not exist is taken as written, and so is a ".." after it, which
/// only ever resolves more links than the system would. None if a part cannot be examined or the links go round.
std::optional<fs::path> RealPath(const fs::path& path, bool followLast) {
  std::vector<fs::path> pending;
  PushParts(pending, path);
  fs::path resolved = path.root_path();  // Holds no link, so its parent is its real parent.
  int links = 0;
  while (!pending.empty()) {
    const fs::path part = std::move(pending.back());
    pending.pop_back();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      resolved = resolved.parent_path();
      continue;
    }
    fs::path next = resolved / part;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(next, error);
    if (error && !MeansNotFound(error)) return std::nullopt;
    if (!fs::is_symlink(status) || (pending.empty() && !followLast)) {
      resolved = std::move(next);
      continue;
    }
    const fs::path target = fs::read_symlink(next, error);
    if (error || ++links > kMostLinks) return std::nullopt;
    if (target.has_root_directory()) resolved = target.root_path();
    PushParts(pending, target);
  }
  return resolved;
}

}  // namespace

bool IsInside(const fs::path& folder, const fs::path& path) {
  // The system stops reading at a NUL, so it would open another path than the one checked here.
  if (path.native().find('\0') != std::string::npos) return false;

  const fs::path outer = Normalise(folder);
  const fs::path inner = Normalise(path);
  const auto [outerRest, innerRest] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return outerRest == outer.end() && innerRest != inner.end();
}

std::optional<fs::path> ResolveInside(const fs::path& folder, const fs::path& name) {
  const fs::path path = folder / name;
  if (name.has_root_path() || !IsInside(folder, path)) return std::nullopt;
  return path.lexically_normal();
}

bool IsInsideOnDisk(const fs::path& folder, const fs::path& path, FinalLink final) {
  if (!IsInside(folder, path)) return false;
  const auto realFolder = RealPath(Absolute(folder), true);
  const auto realPath = RealPath(Absolute(path), final == FinalLink::Followed);
  return realFolder && realPath && IsInside(*realFolder, *realPath);
}

std::optional<fs::path> ResolveInsideOnDisk(const fs::path& folder, const fs::path& name, FinalLink final) {
  auto path = ResolveInside(folder, name);
  if (!path || !IsInsideOnDisk(folder, *path, final)) return std::nullopt;
  return path;
}

}  // namespace Orvalis::io
