/*
 * Reads the packaged version when it is first asked for and keeps it in a runtime slot. A failed
 * read is logged and replaced by the default, so callers get a record either way.
 */
#include "orvalis/common/config/internal/current_bundle_version.h"

#include "orvalis/base/io/file.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/storage/json_helper.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"

namespace HostCommon {
namespace {

using namespace Orvalis;

// Turns a standard exception into an empty result, so that it does not escape from the initialiser
// of `CachedBundleVersion`.
std::optional<CurrentBundleVersion> ReadBundleVersion() {
  try {
    const std::filesystem::path path = CurrentBundleVersion::path();
    const std::string text = device::IsEditor() ? io::ReadTextFile(path) : Data::DataHelper::Instance().ReadFile(path);
    // A packaged file that is missing reads as empty.
    if (text.empty()) console::Error("The bundle version file is missing or empty: " + path.string());
    return Orvalis::Utils::JsonHelper::Instance().ParseJson<CurrentBundleVersion>(text);
  } catch (const std::exception& error) {
    console::Error(Describe(error));
    return std::nullopt;
  }
}

struct CachedBundleVersion {
  // Runs once, when the slot is created, so a file that appears later is not noticed.
  CurrentBundleVersion Record = ReadBundleVersion().value_or(CurrentBundleVersion::defaultBundleVersion());
};

}  // namespace

std::filesystem::path CurrentBundleVersion::path() { return device::PackagedFolder() / "bundleVersionData.txt"; }

const CurrentBundleVersion& CurrentBundleVersion::currentBundleVersion() {
  // The reference points into the slot, so it must not outlive the runtime.
  return Runtime::Current().Slot<CachedBundleVersion>().Record;
}

}  // namespace HostCommon
