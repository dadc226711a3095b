#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/io/file.h"
#include "orvalis/platform/assets/asset.h"

namespace Orvalis::assets {

/// What a signed bundle's signature vouches for, and so what tells one apart from another: its sequence number, which
/// the publisher raises with each bundle, and the SHA-256 of its header and index.
struct ORVALIS_API BundleStamp {
  std::uint64_t Sequence = 0;
  Bytes Digest;

  bool operator==(const BundleStamp&) const = default;
};

/// Whom a signed bundle is for: the game, and the version of it, that its signed header names.
struct ORVALIS_API BundleTarget {
  std::string Game;
  std::string Version;

  bool operator==(const BundleTarget&) const = default;
};

/// What a signed bundle must be besides signed.
struct ORVALIS_API SignedBundleRules {
  /// The largest whole bundle, in bytes, from its header to its signature.
  std::uint64_t MaxSize = std::numeric_limits<std::uint64_t>::max();
  /// The bundle that this one must not be older than: a lower number is refused, and so is the same number on a bundle
  /// with another digest, unless the floor has none, as one of an earlier format.
  std::optional<BundleStamp> Floor;
  /// The game and the version that the bundle must be for; any, if none.
  std::optional<BundleTarget> Target;
};

/// One file that holds many assets, by address. Only its index stays in memory. Any thread may use it.
///
///     header    "ORVBNDL", a version byte, the size of the index (4), from version 2 on a sequence number (8), and
///               in version 3 the game and the version that the bundle is for, UTF-8 texts each after its length (2)
///     index     for each asset: its address and its file name, each after its length (2), its size (8), its SHA-256
///     contents  the assets' bytes, back to back in the order of the index
///
/// Numbers are little-endian, with their width in bytes in brackets. The index vouches for every byte of content, and
/// whatever follows the contents is ignored, except in a signed bundle, which is of version 3:
///
///     signature  the Ed25519 signature of the header and the index, and then the file ends
///
/// Since the index holds the SHA-256 of each asset, the signature covers every byte, and the number, the game and the
/// version too. Packaged content is of version 1, which has none of them. Version 2 is the signed format from before
/// bundles named their game and version: it is still read, but no longer as signed.
class ORVALIS_API Bundle {
 public:
  static constexpr std::string_view kMagic = "ORVBNDL";
  /// The version of a bundle without a sequence number.
  static constexpr std::uint8_t kVersion = 1;
  /// The version of signed bundles from before they named their game and version.
  static constexpr std::uint8_t kNumberedVersion = 2;
  /// The version of a signed bundle.
  static constexpr std::uint8_t kSignedVersion = 3;
  /// The header of version 1, and the start of every header.
  static constexpr std::size_t kHeaderSize = kMagic.size() + 1 + 4;
  /// The header of version 2, and the start of that of version 3, which the game and the version follow.
  static constexpr std::size_t kNumberedHeaderSize = kHeaderSize + 8;
  static constexpr std::size_t kMaxIndexSize = 16 << 20;
  static constexpr std::size_t kSignatureSize = 64;

  /// Throws `io::IoError`, or `FormatError` for a file that is no whole bundle. The bundle keeps the file open, so it
  /// is not disturbed when a newer one takes its name.
  explicit Bundle(std::filesystem::path path);

  /// A signed bundle, whose signature must be that of the owner of the Ed25519 `publicKey`; a `SignatureError` if not,
  /// and a `FormatError` for one of an older version, which names no game and version or has no sequence number, or
  /// one outside `rules`. What `Read` gives is checked against the very index that was verified, so a file that changes
  /// later cannot slip other bytes in.
  Bundle(std::filesystem::path path, ByteView publicKey, const SignedBundleRules& rules = {});

  /// A signed bundle's, verified; none for one opened without a key.
  const std::optional<BundleStamp>& Stamp() const { return stamp_; }

  /// The sequence number that the header gives, none for a bundle of version 1. Unverified for a bundle opened without
  /// a key: it tells a patch from packaged content, but only `Stamp` vouches for it.
  const std::optional<std::uint64_t>& HeaderSequence() const { return headerSequence_; }

  /// The game and the version that the header names, none before version 3. Unverified, as `HeaderSequence` is, for a
  /// bundle opened without a key.
  const std::optional<BundleTarget>& HeaderTarget() const { return headerTarget_; }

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
  std::optional<std::uint64_t> headerSequence_;
  std::optional<BundleTarget> headerTarget_;
  std::optional<BundleStamp> stamp_;
};

/// A signed bundle is not signed by the expected key, or its signature is missing.
class ORVALIS_API SignatureError : public FormatError {
 public:
  using FormatError::FormatError;
};

/// Checks a signed bundle as it arrives, piece by piece, in memory that does not grow with its contents: the same
/// checks as `Bundle` and `Read` of every asset make together. Any thread, one at a time.
///
/// The rules are checked as soon as what they judge has arrived: the game, the version and the size that the header
/// gives the index before the index, the sizes of the assets and the sequence number before any content. Since nothing
/// may follow the signature, no more bytes than the index claims are ever taken.
class ORVALIS_API SignedBundleCheck {
 public:
  /// `name` stands for the bundle in messages.
  SignedBundleCheck(std::string name, Bytes publicKey, SignedBundleRules rules = {});
  SignedBundleCheck(SignedBundleCheck&&) noexcept;
  SignedBundleCheck& operator=(SignedBundleCheck&&) noexcept;
  ~SignedBundleCheck();

  /// Throws `FormatError` as soon as the bytes can no longer be a bundle.
  void Add(ByteView piece);

  /// Throws `FormatError` for a bundle that is cut short, and `SignatureError`.
  void Finish();

  /// Once the header and the index have arrived; only `Finish` vouches for it.
  std::optional<BundleStamp> Stamp() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Orvalis::assets
