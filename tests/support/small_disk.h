#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace Orvalis::test {

/// A small file system of its own laid over a folder, which a test fills to stand for a full disk: a write that needs a
/// new block fails with ENOSPC, while deleting, renaming and overwriting a file's own bytes still work. It is a tmpfs,
/// so the process needs the right to mount one, as root has; where it lacks it, `Refusal` says why and the test skips.
class SmallDisk {
 public:
  /// The folder keeps its content, which is copied onto the new disk.
  explicit SmallDisk(std::filesystem::path folder, std::size_t bytes = std::size_t{4} << 20);
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  /// Takes the disk away with what is on it, and leaves the folder as it was before.
  ~SmallDisk();

  /// Empty once the disk is in place.
  const std::string& Refusal() const { return refusal_; }

  /// Writes one file until not a byte more fits.
  void Fill();
  /// Removes what `Fill` wrote.
  void Free();

 private:
  std::filesystem::path folder_;
  std::string refusal_;
};

}  // namespace Orvalis::test
