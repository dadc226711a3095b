/*
 * Owns a runtime and an engine and steps them by hand. `Boot` builds from the runtime up to the
 * engine, and `ShutDown` ends them the other way round. Clock, console and device outlive a
 * restart. Frames either move the clock or, in `RunUntil`, leave it alone.
 */
#include "tests/support/test_engine.h"

#include <algorithm>

#include "desktop/paint/text_shaper.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/register.h"
#include "sandbox/web_view/web_views.h"
#include "tests/support/test_device.h"

namespace Orvalis::test {

// `folder_` is declared before `dataFolder_`, so its path exists when it is read here.
TestEngine::TestEngine() : folder_(std::in_place), dataFolder_(folder_->Path()) { Boot(); }

TestEngine::TestEngine(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) { Boot(); }

TestEngine::TestEngine(std::function<void()> installNative)
    : folder_(std::in_place), dataFolder_(folder_->Path()), installNative_(std::move(installNative)) {
  Boot();
}

TestEngine::~TestEngine() { ShutDown(); }

void TestEngine::Boot() {
  runtime_.emplace(clock_);
  // On a restart the device is there already and is installed again, so its state carries over.
  if (device_) {
    device::Install(device_);
  } else {
    device_ = InstallDevice(dataFolder_, console_);
  }
  if (installNative_) {
    installNative_();
  } else {
    native_ = sandbox::NativeSide::Install();
  }
  assets::AddResourceRoot(ORVALIS_ASSETS_FOLDER);
  assets::AddResourceRoot(ORVALIS_SANDBOX_ASSETS_FOLDER);
  sandbox::WebViews::Install();
  RegisterPlatform();
  ui::SetTextShaper(desktop::MakeTextShaper());
  engine_.emplace();
}

void TestEngine::ShutDown() {
  // The engine runs on the runtime, so it has to end first.
  engine_.reset();
  runtime_.reset();
}

void TestEngine::Restart() {
  ShutDown();
  Boot();
}

void TestEngine::Frame(TimeSpan length) {
  runtime_->Advance(length);
  engine_->Frame(length);
}

void TestEngine::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void TestEngine::Advance(TimeSpan span, TimeSpan frame) {
  // 50 ms in frames of 20 ms gives 20, 20 and 10; `span` then falls to -10 ms and the loop ends.
  for (; span > TimeSpan(); span -= frame) Frame(std::min(span, frame));
}

void TestEngine::AdvanceUntil(const std::function<bool()>& condition, TimeSpan limit) {
  // The condition is checked before the limit, so it may still come true in the very last frame.
  for (; !condition(); limit -= kFrame) {
    if (limit <= TimeSpan()) throw TimeoutError("The condition did not come true in the time given.");
    Frame();
  }
}

void TestEngine::RunUntil(const std::function<bool()>& condition) {
  WaitUntil([&] {
    // A condition that already holds costs no frame.
    if (condition()) return true;
    engine_->Frame({});
    return condition();
  });
}

}  // namespace Orvalis::test
