#include "orvalis/base/io/path.h"

#include <algorithm>

namespace Orvalis::io {
namespace {

namespace fs = std::filesystem;

fs::path Normalise(const fs::path& path) {
  const fs::path normal = (path.is_absolute() ? path : fs::current_path() / path).lexically_normal();
  // A closing separator would count as one more, empty component.
  return normal.has_filename() ? normal : normal.parent_path();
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

}  // namespace Orvalis::io
