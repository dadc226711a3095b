#include "sample/game/sky_lanterns.h"

#include <cmath>

#include "orvalis/framework/extensions/transform_extension.h"
#include "orvalis/framework/lerp_helper.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/ui/layout/rectangle.h"

namespace Orvalis::sample {
namespace {

using brinnet::AssetManagement::AssetManager;
using brinnet::AssetManagement::Pooling::PoolObject;

/// The same sky on every run.
constexpr std::uint32_t kSeed = 1227;
/// The share of a flight for which a lantern glows at its brightest, before it fades.
constexpr float kGlowing = 0.6f;

}  // namespace

void SkyLanterns::OnStart() {
  if (!(flight_ > 0) || !(interval_ > 0)) {
    console::Error("SkyLanterns needs a flight and an interval of more than 0 seconds.");
    return;
  }
  random_ = Object().AddComponent<brinnet::PseudoRandom>();
  random_->srand(kSeed);
  // A lantern that lands and one that starts may meet in a frame, so one more may be aloft than the flight holds.
  // With that many above the pool's minimum, taking never has to make more.
  const int aloft = static_cast<int>(std::ceil(flight_ / interval_)) + 1;
  pool_ = Pool::GetOrCreate(lantern_, aloft + Pool::MinimumCapacityDefault, Handle<SceneObject>(Object()), {});
  if (!pool_) {
    console::Error("The lantern's key has a pool of something else: " + lantern_.ToString());
    return;
  }
  if (pool_->isReady()) {
    StartRoutine(Launch());
  } else {
    // A load that fails is logged by the pool, which then never gets ready.
    pool_->OnPoolReady += {Handle<SkyLanterns>(this), [this] { StartRoutine(Launch()); }};
  }
}

void SkyLanterns::OnDestroy() {
  // The lanterns and their pool go with the key.
  if (pool_ && !pool_->disposed()) AssetManager::Unload(lantern_);
}

Routine SkyLanterns::Launch() {
  for (;;) {
    Release();
    co_await Wait::Seconds(interval_);
  }
}

void SkyLanterns::Release() {
  // The UI's world is the screen, in pixels from its bottom left corner; the lanterns rise from the hills.
  const ui::Rect sky = Object().GetComponent<ui::Rectangle>()->ScreenBounds();
  // On either side of the middle, where the game's panels stand, in turn.
  leftSide_ = !leftSide_;
  const float across = leftSide_ ? random_->Range(0.03f, 0.25f) : random_->Range(0.75f, 0.97f);
  const Vector2 from = sky.Min() + sky.Size() * Vector2(across, 0.12f);
  const Vector2 to = from + Vector2(random_->Range(-1, 1) * 0.08f * sky.Width, 0.8f * sky.Height);
  const Handle<ui::Image> lantern = pool_->TakeSync({from, 0}, kNoRotation, {});
  if (!lantern) return;  // The pool has said why.
  // Smaller ones seem farther away.
  brinnet::TransformExtension::LocalScale(lantern, random_->Range(0.75f, 1.25f));
  lantern->StartRoutine(Fly(lantern, to, flight_));
}

Routine SkyLanterns::Fly(Handle<ui::Image> lantern, Vector2 to, float seconds) {
  // The pool brings back what was switched on, not how bright it was.
  const Handle<ui::CanvasGroup> glow = lantern->Object().GetComponent<ui::CanvasGroup>();
  glow->SetAlpha(1);
  const RoutineHandle fade = lantern->StartRoutine(FadeOut(glow, seconds));
  // The last step of the rise and the landing come in one frame, so a lantern out of the pool is always on its way.
  co_await LerpHelper::LerpPositionVec2(&lantern->GetTransform(), to, seconds);
  // A fade that ran on would dim the lantern's next flight.
  fade.Stop();
  lantern->Object().GetComponent<PoolObject>()->ReturnToPool();
}

Routine SkyLanterns::FadeOut(Handle<ui::CanvasGroup> glow, float seconds) {
  co_await Wait::Seconds(seconds * kGlowing);
  co_await LerpHelper::LerpCanvasAlpha(glow, 0, seconds * (1 - kGlowing));
}

}  // namespace Orvalis::sample
