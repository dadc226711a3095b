#include "orvalis/accounts/views/internal/shake.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/ui/layout/rectangle.h"

namespace Orvalis::Services::Accounts::Sdk::UI {
namespace {

constexpr std::string_view kRedFrame = "PrivacyTog/Background_Red";
constexpr int kShakes = 6;
constexpr int kBlinks = 3;

/// Uniform in [-5, 5] units.
float Jolt() { return static_cast<float>(Runtime::Current().RandomBelow(10'001)) / 1000.0f - 5.0f; }

/// Puts the panel back and clears the flag however the routine ends, also when its view is hidden halfway.
struct Settle {
  Handle<ui::Rectangle> Area;
  Vector2 Home;
  bool* Running;

  ~Settle() {
    if (Area) Area->SetAnchoredPosition(Home);
    *Running = false;
  }
};

}  // namespace

Routine TwinkleRedStroke(Handle<SceneObject> panel, Handle<SceneObject> framePanel, Handle<ui::Toggle> toggle,
                         bool* running) {
  if (*running) co_return;
  *running = true;
  const Handle<ui::Rectangle> area = panel->GetComponent<ui::Rectangle>();
  const Vector2 home = area->AnchoredPosition();
  const Settle settle{area, home, running};
  for (int i = 0; i < kShakes; ++i) {
    area->SetAnchoredPosition(home + Vector2(Jolt(), Jolt()));
    co_await Wait::Seconds(0.03);
  }
  area->SetAnchoredPosition(home);

  const Handle<SceneObject> frame = framePanel->Find(kRedFrame);
  if (frame) {
    for (int i = 0; i < kBlinks; ++i) {
      frame->SetActive(false);
      co_await Wait::Seconds(0.2);
      frame->SetActive(true);
      co_await Wait::Seconds(0.2);
    }
    frame->SetActive(!toggle->IsOn());
  }
}

void HideRedFrameWhenOn(const Handle<SceneObject>& framePanel, bool on) {
  if (!on) return;
  if (const Handle<SceneObject> frame = framePanel->Find(kRedFrame)) frame->SetActive(false);
}

}  // namespace Orvalis::Services::Accounts::Sdk::UI
