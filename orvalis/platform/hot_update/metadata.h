#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/text/enum.h"

/// Supplementary metadata for modules that were compiled ahead of time, which a game-logic module may ask for. Native
/// code has no use for it: the layer checks each record, keeps note of it and answers with a code, so that a launcher
/// behaves as it would where the metadata matters. Main thread only.
///
///     header   "ORVMETA", a version byte, and the module's name after its length (2, little-endian)
///     payload  whatever follows, which is not read
namespace Orvalis::hot_update {

/// How closely the metadata must match the module: exactly, or as a superset of what it holds.
ORVALIS_ENUM(MetadataMode, std::int32_t, Consistent = 0, SuperSet = 1);

ORVALIS_ENUM(MetadataLoadCode, std::int32_t, Ok = 0, BadImageFormat = 1, UnknownMode = 2, NotAheadOfTime = 3,
             AlreadyLoaded = 4);

inline constexpr std::string_view kMetadataMagic = "ORVMETA";
inline constexpr std::uint8_t kMetadataVersion = 1;

/// `BadImageFormat` for bytes that are no record, `NotAheadOfTime` for a module that was itself loaded by
/// `LoadModule`, `AlreadyLoaded` for a module whose metadata this runtime took before. Only `Ok` is noted.
ORVALIS_API MetadataLoadCode LoadMetadataForAotModule(ByteView metadata, MetadataMode mode);

struct ORVALIS_API MetadataRecord {
  std::string Module;
  MetadataMode Mode = MetadataMode::Consistent;
  std::size_t Size = 0;

  bool operator==(const MetadataRecord&) const = default;
};

/// What this runtime took, oldest first.
ORVALIS_API std::vector<MetadataRecord> LoadedMetadata();

}  // namespace Orvalis::hot_update
