#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "orvalis/platform/scene/engine.h"
#include "sandbox/device/device.h"
#include "sandbox/native/native_side.h"
#include "tests/support/console_log.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_runtime.h"

namespace Orvalis::test {

/// A runtime and an engine on a sandbox device with a data folder of its own, with frames that the test steps by hand.
/// `engine->` reaches the `Engine`. Only a test that needs start hooks or a scene name has to call `engine->Start()`.
/// The project's assets/ folder is a resource root.
class TestEngine {
 public:
  /// The length of a frame unless the test says otherwise; each holds one fixed step.
  static constexpr TimeSpan kFrame = 20ms;

  TestEngine();
  /// On a data folder that the test owns, such as one that a killed process left behind. It makes no folder of its own,
  /// so a process killed with it leaves nothing that the test does not remove.
  explicit TestEngine(std::filesystem::path dataFolder);
  /// On a native layer that `installNative` gives the runtime, in the place of a sandbox one, at every boot.
  explicit TestEngine(std::function<void()> installNative);
  ~TestEngine();

  Engine& operator*() { return *engine_; }
  Engine* operator->() { return &*engine_; }
  TestRuntime& Runtime() { return *runtime_; }
  ManualClock& Clock() { return *clock_; }
  const std::filesystem::path& DataFolder() const { return dataFolder_; }
  sandbox::Device& Device() { return *device_; }

  /// Every console line so far, also those of earlier runs. They are printed if the test fails.
  ConsoleLog& Console() { return *console_; }

  /// Has no activity and no classes until the test scripts them. There is none on a native layer of the test's.
  sandbox::NativeSide& Native() { return *native_; }

  /// Moves the clock by `length`, as `TestRuntime::Advance` does, and runs one frame of that length.
  void Frame(TimeSpan length = kFrame);
  void Frames(int count);

  /// Lets `span` pass in frames of `frame`; the last may be shorter. Choose longer frames for minutes and hours.
  void Advance(TimeSpan span, TimeSpan frame = kFrame);

  /// Runs frames until `condition` holds. Throws `TimeoutError` once `limit` has passed on the clock.
  void AdvanceUntil(const std::function<bool()>& condition, TimeSpan limit = 60s);

  /// Runs frames of no length until `condition` holds. The clock stands still, so no time-out can overtake a socket or
  /// another thread.
  void RunUntil(const std::function<bool()>& condition);

  template <class T>
  T Await(Task<T> task) {
    RunUntil([&] { return task.IsDone(); });
    return std::move(task).Wait();
  }

  /// Ends the engine and the runtime in good order and starts new ones, with the same folder, clock and device.
  /// The native side is a new one.
  void Restart();

 private:
  void Boot();
  void ShutDown();

  std::optional<TempFolder> folder_;
  std::filesystem::path dataFolder_;
  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
  std::shared_ptr<ConsoleLog> console_ = std::make_shared<ConsoleLog>();
  std::shared_ptr<sandbox::Device> device_;
  std::function<void()> installNative_;
  std::shared_ptr<sandbox::NativeSide> native_;
  std::optional<TestRuntime> runtime_;
  std::optional<Engine> engine_;
};

}  // namespace Orvalis::test
