#include "tools/pack/metadata_writer.h"

#include <fmt/core.h>

#include <limits>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/hot_update/metadata.h"

namespace Orvalis::tools {

void WriteMetadata(const std::filesystem::path& path, const std::string& module,
                   const std::optional<std::filesystem::path>& payload) {
  if (module.empty() || module.size() > std::numeric_limits<std::uint16_t>::max()) {
    throw ArgumentError(fmt::format("\"{:.40}\" cannot name a module.", module));
  }
  std::string header(hot_update::kMetadataMagic);
  header += static_cast<char>(hot_update::kMetadataVersion);
  header += static_cast<char>(module.size() & 0xFF);
  header += static_cast<char>(module.size() >> 8);
  io::AtomicFile file(path);
  file.Write(AsBytes(header + module));
  if (payload) io::ReadFileInPieces(*payload, [&](ByteView piece) { file.Write(piece); });
  file.Commit();
}

}  // namespace Orvalis::tools
