#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "orvalis/base/bytes.h"
#include "orvalis/platform/assets/content/bundle.h"

namespace Orvalis::tools {

struct BundleItem {
  std::string Address;
  /// The name that the asset will carry; its end tells the kind.
  std::string File;
  /// Where its bytes are now.
  std::filesystem::path Source;
};

/// Creates or replaces a file that `assets::Bundle` reads, in memory that does not grow with the items' sizes. The same
/// items give the same bytes. Throws `io::IoError`, or `ArgumentError` for what the format cannot hold.
void WriteBundle(const std::filesystem::path& path, std::span<const BundleItem> items);

/// The same, with the sequence number `sequence`, for the game and the version of `target`, signed with the Ed25519
/// `privateKey`: `assets::Bundle` with the public key reads it. Neither text of `target` may be empty, and both must be
/// UTF-8.
void WriteSignedBundle(const std::filesystem::path& path, std::span<const BundleItem> items, ByteView privateKey,
                       std::uint64_t sequence, const assets::BundleTarget& target);

}  // namespace Orvalis::tools
