#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"

namespace CoreKit::Util {

/// Files by their full paths, on the disk or in the application's package. Everything blocks, is safe from any thread,
/// and fails with `io::IoError`.
struct ORVALIS_API FileUtil {
  /// A missing file throws, except in the package, where it reads as empty. A byte-order mark is honoured.
  static std::string ReadFile(const std::filesystem::path& path);
  static Orvalis::Bytes ReadByte(const std::filesystem::path& path);

  static bool Exists(const std::filesystem::path& path);

  /// Replaces the file as a whole. A path in the package is logged and left alone.
  static void WriteFile(const std::filesystem::path& path, std::string_view contents);

  /// The same, but any path outside the persistent folder, by its text or through a symbolic link on the way, is
  /// refused (see `io::IsInsideOnDisk`).
  static void WriteByte(const std::filesystem::path& path, Orvalis::ByteView contents);

  /// The activity's own files folder. If the native layer cannot tell, that is logged and the persistent folder serves.
  static std::filesystem::path InternalPersistentPath();

  /// In upper-case hexadecimal; empty for a missing file.
  static std::string GetMD5HashFromFile(const std::filesystem::path& fileName);
};

}  // namespace CoreKit::Util
