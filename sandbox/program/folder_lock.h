#pragma once

#include <filesystem>

namespace Orvalis::sandbox {

/// Holds the lock on a file in a data folder, so that no second program serves the folder at the same time. The system
/// frees the lock when the process ends, however it ends.
class FolderLock {
 public:
  /// Makes `folder` if it is missing. Throws `Error`, naming the folder, if another process holds its lock, and
  /// `io::IoError` if the file cannot be opened.
  explicit FolderLock(const std::filesystem::path& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  static constexpr const char* kFile = "orvalis-sandbox.lock";

 private:
  int descriptor_ = -1;
};

}  // namespace Orvalis::sandbox
