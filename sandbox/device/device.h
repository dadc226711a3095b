#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "orvalis/platform/device/device_host.h"

namespace Orvalis::sandbox {

/// What a `Device` reports, apart from its screen.
struct DeviceFacts {
  DeviceFolders Folders;
  DeviceLocale Locale = {.Language = "English", .Culture = "en-US", .InstalledCulture = "en-US", .Region = "US"};
  std::string UniqueId = "5a4d0b0c9e7f4c21a8d3f6b2e1c07d94";
  std::string ApplicationVersion = "1.0.0";
  RunMode Mode;
  Reachability Network = Reachability::Local;
  bool IsAnyInterfaceUp = true;
};

/// A console line as a `Device` prints it unless it is given a printer: "[warning] message", then the stack, if any,
/// each ended by a newline.
std::string ConsoleLine(console::LogType type, std::string_view message, std::string_view stack);

/// A device whose facts can be changed at any time and which notes what it is asked to do. Safe from any thread.
class Device final : public DeviceHost {
 public:
  using Printer = std::function<void(console::LogType type, std::string_view message, std::string_view stack)>;

  /// Makes the folders "persistent", "private", "data" and "packaged" below `root`. The screen has 1280 x 720 pixels.
  /// Without a printer, console lines go to standard error.
  explicit Device(const std::filesystem::path& root, Printer printer = {});

  /// Makes one and gives it to the runtime.
  static std::shared_ptr<Device> Install(const std::filesystem::path& root, Printer printer = {});

  /// `device.Edit([](DeviceFacts& facts) { facts.Mode.IsEditor = true; })`. The function must not use the device.
  void Edit(const std::function<void(DeviceFacts&)>& change);

  /// Sets the lasting answer and drops what is left of a script.
  void SetReachability(Reachability reachability);
  /// One answer for each of the next queries; then the lasting one holds again.
  void ScriptReachability(const std::vector<Reachability>& answers);

  /// Sets the screen as it is given, whatever the application has asked for.
  void SetScreen(const ScreenState& screen);
  /// As when a window is resized: the orientation follows the shape, and all of the screen is safe.
  void Resize(int width, int height);
  /// The player turns the device. The screen follows unless the application holds it in one orientation.
  void Turn(ScreenOrientation orientation);

  // What the application has asked for, oldest first.
  std::vector<ScreenOrientation> RequestedOrientations() const;
  std::vector<std::string> OpenedUrls() const;
  std::vector<std::string> PingedAddresses() const;

  DeviceFolders Folders() override;
  DeviceLocale Locale() override;
  std::string UniqueId() override;
  std::string ApplicationVersion() override;
  RunMode Mode() override;
  ScreenState Screen() override;
  Reachability NetworkReachability() override;
  bool IsAnyInterfaceUp() override;
  bool HasPackagedFile(const std::filesystem::path& name) override;
  Bytes ReadPackagedFile(const std::filesystem::path& name) override;
  /// A fixed orientation takes effect at once; `AutoRotation` with the next `Turn`.
  void RequestOrientation(ScreenOrientation orientation) override;
  void OpenUrl(std::string_view url) override;
  /// Sends nothing, and is done at once.
  Task<> Ping(std::string address) override;
  void PrintLine(console::LogType type, std::string_view message, std::string_view stack) noexcept override;

 private:
  template <class T>
  T Guarded(const T& member) const {
    const std::scoped_lock lock(mutex_);
    return member;
  }

  const Printer printer_;

  mutable std::mutex mutex_;  // Guards what follows.
  DeviceFacts facts_;
  ScreenState screen_;
  std::deque<Reachability> scriptedReachability_;
  std::vector<ScreenOrientation> requestedOrientations_;
  std::vector<std::string> openedUrls_;
  std::vector<std::string> pingedAddresses_;
};

}  // namespace Orvalis::sandbox
