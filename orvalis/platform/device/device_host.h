#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/bytes.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/device/screen.h"

namespace Orvalis {

/// Absolute paths.
struct ORVALIS_API DeviceFolders {
  std::filesystem::path Persistent;
  std::filesystem::path Private;
  std::filesystem::path Data;
  std::filesystem::path Packaged;
};

struct ORVALIS_API DeviceLocale {
  std::string Language;
  std::string Culture;
  std::string InstalledCulture;
  std::string Region;
};

struct ORVALIS_API RunMode {
  bool IsEditor = false;
  bool IsDevelopmentBuild = false;
};

/// All that a host supplies about the device. The library reads it through device.h, screen.h, console.h and
/// packaged.h, which say what each fact means. Every method may be called from any thread, also from several at once.
class ORVALIS_API DeviceHost {
 public:
  virtual ~DeviceHost() = default;

  virtual DeviceFolders Folders() = 0;
  virtual DeviceLocale Locale() = 0;
  virtual std::string UniqueId() = 0;
  virtual std::string ApplicationVersion() = 0;

  // These may be asked in every frame, so they should not allocate.
  virtual RunMode Mode() = 0;
  virtual ScreenState Screen() = 0;
  virtual Reachability NetworkReachability() = 0;
  virtual bool IsAnyInterfaceUp() = 0;

  /// `name` is relative and stays below the packaged folder. Both block, and must finish without frames running.
  /// Reading fails with `io::IoError`.
  virtual bool HasPackagedFile(const std::filesystem::path& name) = 0;
  virtual Bytes ReadPackagedFile(const std::filesystem::path& name) = 0;

  virtual void RequestOrientation(ScreenOrientation orientation) = 0;
  virtual void OpenUrl(std::string_view url) = 0;
  virtual Task<> Ping(std::string address) = 0;

  /// Shows a console line wherever the host likes. Must not write to the console itself.
  virtual void PrintLine(console::LogType type, std::string_view message, std::string_view stack) noexcept = 0;
};

namespace device {

/// Gives the runtime its device, and makes the console its error sink. Call it right after the runtime is made, so that
/// the device outlives all that uses it. A second call throws `InvalidOperationError`.
///
/// The runtime holds the device's private folder until it ends. While another instance holds it, this throws
/// `io::FolderInUseError`, which names the folder, and installs nothing.
ORVALIS_API void Install(std::shared_ptr<DeviceHost> host);

/// Throws `InvalidOperationError` when none is installed.
ORVALIS_API DeviceHost& Host();
/// Null when none is installed, or there is no runtime.
ORVALIS_API DeviceHost* TryHost();

}  // namespace device
}  // namespace Orvalis
