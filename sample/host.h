#pragma once

#include <memory>
#include <optional>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/scene/engine.h"
#include "sample/library_log.h"
#include "sample/options.h"
#include "sample/skipping_clock.h"
#include "sandbox/backend/backend.h"
#include "sandbox/backend/services/consent.h"
#include "sandbox/device/device.h"
#include "sandbox/program/stage.h"

namespace Orvalis::sample {

/// Made-up identity numbers, with valid check characters, that the sandbox's identity check knows.
inline constexpr const char* kChildIdNumber = "110105201201010031";
inline constexpr const char* kAdultIdNumber = "11010519900101007X";

/// The agreements and wording that the host's privacy screens hand over on a device with this locale.
sandbox::Consent HostConsent(const DeviceLocale& locale);

/// All that the library needs around it, set up in the order in which any host would do it. The sandbox's servers run
/// in this process, as orvalis-sandbox runs them in its own: the game's backend on loopback, under a root that the
/// data folder keeps and the build pins, with the accounts, the build's patch and a few announcements; beside it the
/// base servers, whose sdk server answers the real-name calls, and the real-name rule folders. The host reaches them
/// through their connection settings, as a game reaches the program. The runtime's clock is one that the tour may
/// move ahead, and whose calendar the options may set wrong; the servers keep the true time. The library's console
/// lines go to a `LibraryLog` in the pictures' folder.
class Host {
 public:
  explicit Host(const Options& options);

  /// Starts the engine on the launcher's scene, which brings the game logic and its first scene.
  void Launch();

  sandbox::Device& Device() { return *device_; }
  /// Where the codes and mails that the game asks for arrive.
  sandbox::Backend& Backend() { return stage_->Backend(); }
  SkippingClock& Clock() { return *clock_; }
  LibraryLog& Log() { return *log_; }
  /// What the command line chose.
  const Options& Chosen() const { return options_; }

 private:
  void PublishGame(const DeviceLocale& locale);
  void PublishRealNameRules();
  void PublishPeople();

  const Options options_;
  const std::shared_ptr<SkippingClock> clock_;
  Runtime runtime_{{.Clock = clock_}};
  /// What the device prints with.
  const std::shared_ptr<LibraryLog> log_;
  std::shared_ptr<sandbox::Device> device_;
  /// Made last, once everything that the library needs around it is installed, and ended before the runtime.
  std::optional<Engine> engine_;
  std::optional<sandbox::Stage> stage_;
};

}  // namespace Orvalis::sample
