#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/assets/asset.h"

namespace Orvalis::assets {

/// One file that holds many assets, by address. Only its index stays in memory. Any thread may use it.
///
///     header    "ORVBNDL", a version byte, and the size of the index (4)
///     index     for each asset: its address and its file name, each after its length (2), its size (8), its SHA-256
///     contents  the assets' bytes, back to back in the order of the index
///
/// Numbers are little-endian, with their width in bytes in brackets. The index vouches for every byte of content, and
/// whatever follows the contents is ignored.
class Bundle {
 public:
  static constexpr std::string_view kMagic = "ORVBNDL";
  static constexpr std::uint8_t kVersion = 1;
  static constexpr std::size_t kMaxIndexSize = 16 << 20;

  /// Throws `io::IoError`, or `FormatError` for a file that is no whole bundle. The bundle keeps the file open, so it
  /// is not disturbed when a newer one takes its name.
  explicit Bundle(std::filesystem::path path);

  /// Blocks, and gives a new asset each time; null if there is none at that address. Throws `io::IoError`, or
  /// `FormatError` if the bytes that were read are not the ones that were packed.
  std::shared_ptr<const Asset> Read(std::string_view address) const;

 private:
  struct Entry {
    std::string File;
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
    Bytes Sha256;
  };

  std::size_t ReadHeader() const;
  void ReadIndex(std::size_t size);

  io::InputFile file_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace Orvalis::assets
