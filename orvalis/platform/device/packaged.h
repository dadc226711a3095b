#pragma once

#include <filesystem>
#include <string>

#include "orvalis/base/bytes.h"

/// Reads the files that ship with the application. Everything here blocks, needs no frames, and is safe from any
/// thread.
///
/// A location is a name below `device::PackagedFolder()` or a full path. A full path that lies elsewhere is read from
/// the disk, so a caller need not know whether its file was packaged or downloaded.
namespace Orvalis::packaged {

/// Whether the location lies in the package, and so cannot be written. The file need not exist.
bool Covers(const std::filesystem::path& location);

bool Exists(const std::filesystem::path& location);

/// Throws `io::IoError`. A name that leads out of the package counts as not found.
Bytes Read(const std::filesystem::path& location);

/// The same as text, without its byte-order mark.
std::string ReadText(const std::filesystem::path& location);

}  // namespace Orvalis::packaged
