/*
 * Keeps a register, one per runtime, of the modules whose metadata was accepted. A load passes its
 * checks in order, from mode to header to loaded modules to duplicates, and the first that fails
 * decides the code. Only the name, mode and size are recorded, not the bytes.
 */
#include "orvalis/platform/hot_update/metadata.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/hot_update/module.h"

namespace Orvalis::hot_update {
namespace {

constexpr std::size_t kHeaderSize = kMetadataMagic.size() + 1 + 2;

struct Metadata {
  static Metadata& Current() { return Runtime::Current().Slot<Metadata>(); }

  std::mutex Mutex;
  std::vector<MetadataRecord> Records;
};

std::optional<std::string> ModuleName(std::string_view bytes) {
  if (bytes.size() < kHeaderSize || !bytes.starts_with(kMetadataMagic)) return std::nullopt;
  if (static_cast<std::uint8_t>(bytes[kMetadataMagic.size()]) != kMetadataVersion) return std::nullopt;
  const auto low = static_cast<std::uint8_t>(bytes[kHeaderSize - 2]);
  const auto high = static_cast<std::uint8_t>(bytes[kHeaderSize - 1]);
  // The length is little-endian: bytes 0x2C and 0x01 give 44 + 256 = 300.
  const std::size_t length = low | (high << 8);
  // The subtraction cannot wrap, because the size was checked against the header above. Bytes
  // after the name are not examined.
  if (length == 0 || length > bytes.size() - kHeaderSize) return std::nullopt;
  return std::string(bytes.substr(kHeaderSize, length));
}

bool IsKnown(MetadataMode mode) { return mode == MetadataMode::Consistent || mode == MetadataMode::SuperSet; }

}  // namespace

MetadataLoadCode LoadMetadataForAotModule(ByteView metadata, MetadataMode mode) {
  if (!IsKnown(mode)) return MetadataLoadCode::UnknownMode;
  const auto module = ModuleName(AsText(metadata));
  if (!module) return MetadataLoadCode::BadImageFormat;
  const std::vector<std::string> loaded = LoadedModules();
  if (std::ranges::find(loaded, *module) != loaded.end()) return MetadataLoadCode::NotAheadOfTime;

  Metadata& state = Metadata::Current();
  const std::scoped_lock lock(state.Mutex);
  // The search and the insertion share one lock, so two threads cannot both add the same module. A
  // second load is refused even under another mode.
  if (std::ranges::find(state.Records, *module, &MetadataRecord::Module) != state.Records.end()) {
    return MetadataLoadCode::AlreadyLoaded;
  }
  state.Records.push_back({*module, mode, metadata.size()});
  return MetadataLoadCode::Ok;
}

std::vector<MetadataRecord> LoadedMetadata() {
  Metadata& state = Metadata::Current();
  const std::scoped_lock lock(state.Mutex);
  return state.Records;
}

}  // namespace Orvalis::hot_update
