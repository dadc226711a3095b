#include "orvalis/base/sync/manifest.h"

#include "orvalis/base/io/file.h"
#include "orvalis/base/json/error.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/text/encoding.h"

namespace Orvalis::sync {

Manifest ReadManifest(const std::filesystem::path& file) {
  std::optional<Manifest> manifest = json::Read<Manifest>(text::DecodeText(io::ReadFile(file)));
  if (!manifest) throw json::ShapeError("The manifest is blank or null.");
  return *std::move(manifest);
}

}  // namespace Orvalis::sync
