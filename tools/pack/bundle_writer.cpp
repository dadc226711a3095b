/*
 * Writes a bundle front to back: a header, an index with each item's names, size and SHA-256
 * digest, the items' bytes in the same order and, if signed, a signature. Both public functions
 * share one writer, which takes signing data or none. It reads each source twice, because the
 * index comes before the contents: once to fill the index, once to copy. A source that differs
 * between the two passes ends the work before the commit.
 */
#include "tools/pack/bundle_writer.h"

#include <fmt/core.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/crypto/ed25519.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/assets/content/bundle.h"

namespace Orvalis::tools {
namespace {

using assets::Bundle;

struct Fingerprint {
  std::uint64_t Size = 0;
  Bytes Sha256;

  bool operator==(const Fingerprint&) const = default;
};

/// Reads the file once, and copies it on the way if there is a target.
Fingerprint Scan(const std::filesystem::path& source, io::AtomicFile* target = nullptr) {
  crypto::Digester digester(crypto::DigestAlgorithm::Sha256);
  std::uint64_t size = 0;
  io::ReadFileInPieces(source, [&](ByteView piece) {
    digester.Add(piece);
    size += piece.size();
    if (target) target->Write(piece);
  });
  return {size, digester.Finish()};
}

// Puts the low byte first: `Number(300, 2)` gives 2C 01. Bytes beyond `width` are dropped without
// an error, so a caller must bound the value first; a width above 8 would shift past the 64 bits.
std::string Number(std::uint64_t number, int width) {
  std::string bytes;
  for (int i = 0; i < width; ++i) bytes += static_cast<char>(number >> (8 * i));
  return bytes;
}

// A length in two bytes, then the text without a terminator: "abc" becomes 03 00 61 62 63. The
// limit of 65535 counts bytes, not characters.
std::string Name(const std::string& name) {
  if (name.size() > std::numeric_limits<std::uint16_t>::max()) {
    throw ArgumentError(fmt::format("The name \"{:.40}...\" is too long for a bundle.", name));
  }
  return Number(name.size(), 2) + name;
}

// Borrows the key and the target from the caller, so it must not outlive the call that made it.
struct Signing {
  ByteView PrivateKey;
  std::uint64_t Sequence = 0;
  const assets::BundleTarget& Target;
};

/// One of the texts that say whom a patch is for.
std::string Text(std::string_view what, const std::string& text) {
  if (text.empty()) throw ArgumentError(fmt::format("A signed bundle names the {} that it is for.", what));
  if (!text::IsValidUtf8(text)) throw ArgumentError(fmt::format("The {} of a signed bundle is no UTF-8 text.", what));
  return Name(text);
}

/// Content bundles have no number, so that they keep the layout that every reader knows.
std::string Header(std::size_t indexSize, const std::optional<Signing>& signing) {
  if (!signing) return std::string(Bundle::kMagic) + Number(Bundle::kVersion, 1) + Number(indexSize, 4);
  return std::string(Bundle::kMagic) + Number(Bundle::kSignedVersion, 1) + Number(indexSize, 4) +
         Number(signing->Sequence, 8) + Text("game", signing->Target.Game) + Text("version", signing->Target.Version);
}

void Write(const std::filesystem::path& path, std::span<const BundleItem> items,
           const std::optional<Signing>& signing) {
  std::vector<Fingerprint> fingerprints;
  std::string index;
  for (const BundleItem& item : items) {
    const Fingerprint& fingerprint = fingerprints.emplace_back(Scan(item.Source));
    index += Name(item.Address) + Name(item.File) + Number(fingerprint.Size, 8);
    index += AsText(fingerprint.Sha256);
  }
  if (index.size() > Bundle::kMaxIndexSize) {
    throw ArgumentError(fmt::format("{} would hold too many assets; spread them over more bundles.", path.string()));
  }

  // The signature covers header and index; the contents are bound to it through their digests in
  // the index.
  const std::string head = Header(index.size(), signing) + index;
  // Signing first refuses a bad key before anything is written.
  const Bytes signature = signing ? crypto::SignEd25519(AsBytes(head), signing->PrivateKey) : Bytes();
  io::AtomicFile file(path);
  file.Write(AsBytes(head));
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Digests the very bytes that it copies, so the comparison judges what went into the bundle.
    if (Scan(items[i].Source, &file) != fingerprints[i]) {
      throw ArgumentError(fmt::format("{} changed while it was being packed.", items[i].Source.string()));
    }
  }
  // Empty for an unsigned bundle, which then ends with the last item's contents.
  file.Write(signature);
  file.Commit();
}

}  // namespace

void WriteBundle(const std::filesystem::path& path, std::span<const BundleItem> items) {
  Write(path, items, std::nullopt);
}

void WriteSignedBundle(const std::filesystem::path& path, std::span<const BundleItem> items, ByteView privateKey,
                       std::uint64_t sequence, const assets::BundleTarget& target) {
  Write(path, items, Signing{.PrivateKey = privateKey, .Sequence = sequence, .Target = target});
}

}  // namespace Orvalis::tools
