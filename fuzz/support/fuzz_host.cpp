/*
 * Gives a fuzz target a runtime and a device that live as long as the process. One static Host
 * makes a uniquely named temporary folder, starts the runtime and then installs a device rooted in
 * that folder. The public functions all go through this same Host, so the first call builds it and
 * later ones only reach it; input files with relative names land in its folder.
 */
#include "fuzz/support/fuzz_host.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"
#include "orvalis/platform/device/device_host.h"

namespace Orvalis::fuzz {
namespace {

/// A device with its folders below `root`, no packaged files and no network, whose console keeps quiet: what the
/// readers log about bad input is expected, and would drown what libFuzzer reports.
class QuietDevice final : public DeviceHost {
 public:
  explicit QuietDevice(const std::filesystem::path& root)
      : folders_{root / "persistent", root / "private", root / "data", root / "packaged"} {
    for (const auto& folder : {folders_.Persistent, folders_.Private, folders_.Data, folders_.Packaged}) {
      std::filesystem::create_directories(folder);
    }
  }

  DeviceFolders Folders() override { return folders_; }
  DeviceLocale Locale() override { return {"English", "en-US", "en-US", "US"}; }
  std::string UniqueId() override { return "fuzz"; }
  std::string ApplicationVersion() override { return "1.0"; }
  RunMode Mode() override { return {}; }
  ScreenState Screen() override { return {.Width = 1280, .Height = 720}; }
  Reachability NetworkReachability() override { return Reachability::None; }
  bool IsAnyInterfaceUp() override { return false; }
  bool HasPackagedFile(const std::filesystem::path&) override { return false; }
  Bytes ReadPackagedFile(const std::filesystem::path& name) override {
    // Keeps to the answer of HasPackagedFile, which is false for every name, so a reader that does
    // not ask first gets an exception rather than empty bytes.
    throw KeyNotFoundError("No packaged file " + name.string());
  }
  void RequestOrientation(ScreenOrientation) override {}
  void OpenUrl(std::string_view) override {}
  Task<> Ping(std::string) override { co_return; }
  void PrintLine(console::LogType, std::string_view, std::string_view) noexcept override {}

 private:
  DeviceFolders folders_;
};

/// Memory where the machine has a folder of it, so that the syncs of every save cost a target nothing.
std::filesystem::path MemoryFolder() {
  // With an error_code, a missing folder counts as false instead of throwing. Being there is not
  // enough, since mkdtemp must be able to write in it.
  std::error_code code;
  const std::filesystem::path memory = "/dev/shm";
  if (std::filesystem::is_directory(memory, code) && access(memory.c_str(), W_OK) == 0) return memory;
  return std::filesystem::temp_directory_path();
}

struct Host {
  Host() {
    std::string pattern = (MemoryFolder() / "orvalis-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X's in the string itself, so pattern must be writable and is read
    // only afterwards: orvalis-fuzz-XXXXXX may become orvalis-fuzz-a1B2c3.
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    runtime.emplace();
    device::Install(std::make_shared<QuietDevice>(folder));
  }
  ~Host() {
    // Reset by hand, since members outlive the destructor's body: the runtime would otherwise end
    // only after its folder is gone. The removal ignores errors because an exception that leaves a
    // destructor ends the program.
    runtime.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path folder;
  std::optional<Runtime> runtime;
};

Host& TheHost() {
  static Host host;
  return host;
}

}  // namespace

void StartHost() { TheHost(); }

const std::filesystem::path& Folder() { return TheHost().folder; }

std::filesystem::path WriteInput(const std::filesystem::path& name, ByteView input) {
  // An absolute name replaces Folder() in this join and is written where it says.
  const std::filesystem::path file = Folder() / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  // A failed open or write leaves the stream in a failed state, so this one test catches those
  // too.
  if (!out.flush()) std::abort();
  return file;
}

}  // namespace Orvalis::fuzz
