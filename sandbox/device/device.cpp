#include "sandbox/device/device.h"

#include <fmt/core.h>

#include <cstdio>

#include "orvalis/base/io/file.h"

namespace Orvalis::sandbox {
namespace {

namespace fs = std::filesystem;
using console::LogType;

std::string_view Label(LogType type) {
  switch (type) {
    case LogType::Error:
      return "error";
    case LogType::Assertion:
      return "assertion";
    case LogType::Warning:
      return "warning";
    case LogType::Exception:
      return "exception";
    case LogType::Info:
      break;
  }
  return "info";
}

void PrintToStandardError(LogType type, std::string_view message, std::string_view stack) {
  const std::string line = ConsoleLine(type, message, stack);
  std::fwrite(line.data(), 1, line.size(), stderr);
}

fs::path MakeFolder(const fs::path& path) {
  fs::create_directories(path);
  return fs::absolute(path).lexically_normal();
}

bool IsLandscape(ScreenOrientation orientation) {
  return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
}

ScreenState Turned(const ScreenState& screen, ScreenOrientation orientation) {
  const auto& [width, height, _, safe] = screen;
  if (IsLandscape(orientation) == (width > height)) return {width, height, orientation, safe};
  return {height, width, orientation, {safe.Y, safe.X, safe.Height, safe.Width}};
}

}  // namespace

std::string ConsoleLine(LogType type, std::string_view message, std::string_view stack) {
  return fmt::format("[{}] {}\n{}{}", Label(type), message, stack, stack.empty() ? "" : "\n");
}

Device::Device(const fs::path& root, Printer printer) : printer_(printer ? std::move(printer) : PrintToStandardError) {
  facts_.Folders = {.Persistent = MakeFolder(root / "persistent"),
                    .Private = MakeFolder(root / "private"),
                    .Data = MakeFolder(root / "data"),
                    .Packaged = MakeFolder(root / "packaged")};
  Resize(1280, 720);
}

std::shared_ptr<Device> Device::Install(const fs::path& root, Printer printer) {
  auto installed = std::make_shared<Device>(root, std::move(printer));
  device::Install(installed);
  return installed;
}

void Device::Edit(const std::function<void(DeviceFacts&)>& change) {
  const std::scoped_lock lock(mutex_);
  change(facts_);
}

void Device::SetReachability(Reachability reachability) {
  const std::scoped_lock lock(mutex_);
  facts_.Network = reachability;
  scriptedReachability_.clear();
}

void Device::ScriptReachability(const std::vector<Reachability>& answers) {
  const std::scoped_lock lock(mutex_);
  scriptedReachability_.assign(answers.begin(), answers.end());
}

Reachability Device::NetworkReachability() {
  const std::scoped_lock lock(mutex_);
  if (scriptedReachability_.empty()) return facts_.Network;
  const Reachability answer = scriptedReachability_.front();
  scriptedReachability_.pop_front();
  return answer;
}

void Device::SetScreen(const ScreenState& screen) {
  const std::scoped_lock lock(mutex_);
  screen_ = screen;
}

void Device::Resize(int width, int height) {
  const auto orientation = width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  SetScreen({width, height, orientation, {0, 0, width, height}});
}

void Device::Turn(ScreenOrientation orientation) {
  const std::scoped_lock lock(mutex_);
  const bool held = !requestedOrientations_.empty() && requestedOrientations_.back() != ScreenOrientation::AutoRotation;
  if (!held) screen_ = Turned(screen_, orientation);
}

void Device::RequestOrientation(ScreenOrientation orientation) {
  const std::scoped_lock lock(mutex_);
  requestedOrientations_.push_back(orientation);
  if (orientation != ScreenOrientation::AutoRotation) screen_ = Turned(screen_, orientation);
}

void Device::OpenUrl(std::string_view url) {
  const std::scoped_lock lock(mutex_);
  openedUrls_.emplace_back(url);
}

Task<> Device::Ping(std::string address) {
  const std::scoped_lock lock(mutex_);
  pingedAddresses_.push_back(std::move(address));
  co_return;
}

void Device::PrintLine(LogType type, std::string_view message, std::string_view stack) noexcept {
  printer_(type, message, stack);
}

bool Device::HasPackagedFile(const fs::path& name) {
  std::error_code unreadable;
  return fs::is_regular_file(Folders().Packaged / name, unreadable);
}

Bytes Device::ReadPackagedFile(const fs::path& name) { return io::ReadFile(Folders().Packaged / name); }

std::vector<ScreenOrientation> Device::RequestedOrientations() const { return Guarded(requestedOrientations_); }
std::vector<std::string> Device::OpenedUrls() const { return Guarded(openedUrls_); }
std::vector<std::string> Device::PingedAddresses() const { return Guarded(pingedAddresses_); }
DeviceFolders Device::Folders() { return Guarded(facts_.Folders); }
DeviceLocale Device::Locale() { return Guarded(facts_.Locale); }
std::string Device::UniqueId() { return Guarded(facts_.UniqueId); }
std::string Device::ApplicationVersion() { return Guarded(facts_.ApplicationVersion); }
RunMode Device::Mode() { return Guarded(facts_.Mode); }
ScreenState Device::Screen() { return Guarded(screen_); }
bool Device::IsAnyInterfaceUp() { return Guarded(facts_.IsAnyInterfaceUp); }

}  // namespace Orvalis::sandbox
