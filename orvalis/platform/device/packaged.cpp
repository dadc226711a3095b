/*
 * Routes each location either to the device host's package or to the disk. One helper makes that
 * choice for every query, by reducing the location to a name relative to the packaged folder; only
 * absolute paths may fall through to the disk.
 */
#include "orvalis/platform/device/packaged.h"

#include <optional>

#include "orvalis/base/io/file.h"
#include "orvalis/base/io/path.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/device/device_host.h"

namespace Orvalis::packaged {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> NameInPackage(const fs::path& location) {
  if (location.is_absolute() && !device::TryHost()) return std::nullopt;
  const fs::path folder = device::PackagedFolder().lexically_normal();
  // An absolute location replaces the folder here. Normalizing comes before the check, so "a/../b"
  // becomes "b" while "../b" is seen to lead outside.
  const fs::path full = (folder / location).lexically_normal();
  if (!io::IsInside(folder, full)) return std::nullopt;
  return full.lexically_relative(folder);
}

}  // namespace

bool Covers(const fs::path& location) { return NameInPackage(location).has_value(); }

bool Exists(const fs::path& location) {
  if (const auto name = NameInPackage(location)) return device::Host().HasPackagedFile(*name);
  return location.is_absolute() && io::IsFile(location);
}

Bytes Read(const fs::path& location) {
  if (const auto name = NameInPackage(location)) return device::Host().ReadPackagedFile(*name);
  if (location.is_absolute()) return io::ReadFile(location);
  throw io::IoError("read", location, std::make_error_code(std::errc::no_such_file_or_directory));
}

std::string ReadText(const fs::path& location) { return std::string(text::StripBom(AsText(Read(location)))); }

}  // namespace Orvalis::packaged
