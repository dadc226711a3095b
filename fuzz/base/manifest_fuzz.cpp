// A folder's manifest from a content server: read from its file, then used to clear the folder of what it does not
// list. Whatever the manifest names, nothing outside the folder may be touched.
#include <fstream>

#include "fuzz/support/fuzz_host.h"
#include "orvalis/base/error.h"
#include "orvalis/base/io/path.h"
#include "orvalis/base/sync/folder.h"
#include "orvalis/base/sync/manifest.h"

using namespace Orvalis;
namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path file = fuzz::WriteInput("manifest.json", fuzz::AsBytes(data, size));
  sync::Manifest manifest;
  try {
    manifest = sync::ReadManifest(file);
  } catch (const Error&) {
    return 0;
  }
  const fs::path folder = fuzz::Folder() / "synced" / "RealName";
  const fs::path beside = fuzz::Folder() / "synced" / "beside.txt";
  Touch(folder / "a.json");
  Touch(folder / "sub" / "b.json");
  Touch(beside);
  for (const sync::FileEntry& entry : manifest.files) {
    if (const auto inside = io::ResolveInside(folder, entry.path); inside && !io::IsInside(folder, *inside)) {
      __builtin_trap();
    }
  }
  try {
    sync::DeleteUnlisted(folder, manifest);
  } catch (const Error&) {
  }
  if (!fs::exists(beside) || !fs::exists(file)) __builtin_trap();
  return 0;
}
