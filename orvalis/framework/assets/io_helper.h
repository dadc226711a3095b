#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"

namespace brinnet {

/// File and folder operations that never throw: each failure becomes two console errors, what was being done and
/// why it failed. Paths may use back slashes. Any thread; operations on the same paths are the caller's to order.
///
/// Files are replaced by rename, so a destination is never lost to a source that cannot be read, and an operation
/// from a file or folder onto itself does nothing.
class ORVALIS_API IOHelper {
 public:
  /// The files at the top of a folder. None for an empty path, and for a folder that cannot be listed.
  static std::optional<std::vector<std::string>> GetFiles(std::string_view path);

  /// Whether a file or a folder is there.
  static bool Exists(std::string_view path);

  /// A file, or a folder with all in it. Nothing there is no error.
  static void Delete(std::string_view path);

  /// Replaces the destination, creating its folder. Nothing happens without a source file.
  static void Copy(std::string_view srcPath, std::string_view dstPath);

  /// A file replaces a file at the destination; a folder takes a name that is free. The destination's folder is
  /// created.
  static void Move(std::string_view srcPath, std::string_view dstPath);

  /// Copies a file in blocks of 1024 bytes. The destination's folder must exist.
  static void CopyFile(std::string_view srcPath, std::string_view dstPath);

  static void CreateDirectory(std::string_view path);

  /// Deletes what is in a folder, and keeps the folder.
  static void ClearDirectory(std::string_view path);

  /// Copies each file below a folder to the same place below the destination, creating folders as needed. A file
  /// that fails is logged and the others are copied.
  static void CopyDirectory(std::string_view srcPath, std::string_view dstPath);
};

}  // namespace brinnet
