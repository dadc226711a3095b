#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/bytes.h"
#include "orvalis/platform/assets/content/bundle.h"

namespace Orvalis::tools {

/// Files from elsewhere, by the path at which they count as lying in the content folder.
using Additions = std::map<std::string, std::filesystem::path>;

struct PackReport {
  std::size_t Assets = 0;
  std::size_t Bundles = 0;
  /// What the previous catalog named and the packer could not have written, which was not removed.
  std::vector<std::string> LeftAlone;
};

/// Packs the folder `content`, as `orvalis-pack content --help` describes, into bundles and a catalog in `output`.
/// Bundles that only the previous catalog there named are removed, if they are plain files that the packer could have
/// written directly in `output`. A mistake in the content throws an `Error` that names the file, before anything is
/// written.
PackReport PackContent(const std::filesystem::path& content, const std::filesystem::path& output,
                       const Additions& additions = {});

/// Packs the folder `content` as `PackContent` would, but into the one bundle `output`, numbered `sequence`, for the
/// game and the version of `target`, and signed with the Ed25519 `privateKey`: a patch, whose assets a game finds by
/// address. Rules that name bundles do not apply.
PackReport PackPatch(const std::filesystem::path& content, const std::filesystem::path& output, ByteView privateKey,
                     std::uint64_t sequence, const assets::BundleTarget& target, const Additions& additions = {});

/// A key file holds the key as hexadecimal digits on its first line. Throws `FormatError` for anything else.
Bytes ReadKeyFile(const std::filesystem::path& path);

/// The key in `path`, or none for a file that is missing, holds no key or is larger than a key file is. Both kinds of
/// key file hold 64 hexadecimal digits, so this cannot tell a private key from a public one.
std::optional<Bytes> KeyInFile(const std::filesystem::path& path);

/// Throws `FormatError` unless `publicFile` holds the public half of the key in `keyFile`, saying so when the two files
/// are swapped, and `io::IoError` if either cannot be read.
void RequirePublicHalf(const std::filesystem::path& keyFile, const std::filesystem::path& publicFile);

/// Throws `FormatError` if both files hold keys and `publicFile`'s public half is `keyFile`'s: the files are swapped.
/// Anything else passes, a missing file too.
void RefuseSwapped(const std::filesystem::path& keyFile, const std::filesystem::path& publicFile);

/// Creates a private key in `path`, readable by its owner only, unless the file exists. Gives the public key.
Bytes MakeKeyFile(const std::filesystem::path& path);

}  // namespace Orvalis::tools
