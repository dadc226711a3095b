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
/// whatever follows the contents is ignored, except in a signed bundle:
///
///     signature  the Ed25519 signature of the header and the index, and then the file ends
///
/// Since the index holds the SHA-256 of each asset, the signature covers every byte.
class Bundle {
 public:
  static constexpr std::string_view kMagic = "ORVBNDL";
  static constexpr std::uint8_t kVersion = 1;
  static constexpr std::size_t kHeaderSize = kMagic.size() + 1 + 4;
  static constexpr std::size_t kMaxIndexSize = 16 << 20;
  static constexpr std::size_t kSignatureSize = 64;

  /// Throws `io::IoError`, or `FormatError` for a file that is no whole bundle. The bundle keeps the file open, so it
  /// is not disturbed when a newer one takes its name.
  explicit Bundle(std::filesystem::path path);

  /// A signed bundle, whose signature must be that of the owner of the Ed25519 `publicKey`; a `SignatureError` if not.
  /// What `Read` gives is checked against the very index that was verified, so a file that changes later cannot slip
  /// other bytes in.
  Bundle(std::filesystem::path path, ByteView publicKey);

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

  /// Gives the end of the contents.
  std::uint64_t ReadIndex(ByteView index, std::uint64_t offset);

  io::InputFile file_;
  std::map<std::string, Entry, std::less<>> entries_;
};

/// A signed bundle is not signed by the expected key, or its signature is missing.
class SignatureError : public FormatError {
 public:
  using FormatError::FormatError;
};

/// Checks a signed bundle as it arrives, piece by piece, in memory that does not grow with its contents: the same
/// checks as `Bundle` and `Read` of every asset make together. Any thread, one at a time.
class SignedBundleCheck {
 public:
  /// `name` stands for the bundle in messages.
  SignedBundleCheck(std::string name, Bytes publicKey);
  SignedBundleCheck(SignedBundleCheck&&) noexcept;
  SignedBundleCheck& operator=(SignedBundleCheck&&) noexcept;
  ~SignedBundleCheck();

  /// Throws `FormatError` as soon as the bytes can no longer be a bundle.
  void Add(ByteView piece);

  /// Throws `FormatError` for a bundle that is cut short, and `SignatureError`.
  void Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Orvalis::assets
