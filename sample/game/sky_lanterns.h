#pragma once

#include <memory>

#include "orvalis/framework/assets/asset_reference_pool.h"
#include "orvalis/framework/core/pseudo_random.h"
#include "orvalis/platform/scene/routine.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/layout/canvas.h"

namespace Orvalis::sample {

/// Lets paper lanterns rise from the hills into the night sky, one every `interval` seconds. Each flies for `flight`
/// seconds, fades out near the top and goes back to a pool of them, from which the next one is taken: the scene makes
/// its lanterns once, when the template has loaded, and unloads it when it ends.
class SkyLanterns final : public Component {
 private:
  using Pool = brinnet::AssetManagement::Pooling::AssetReferencePool<ui::Image>;

  void OnStart() override;
  void OnDestroy() override;
  Routine Launch();
  void Release();
  static Routine Fly(Handle<ui::Image> lantern, Vector2 to, float seconds);
  static Routine FadeOut(Handle<ui::CanvasGroup> glow, float seconds);

  assets::AssetReference lantern_;
  float flight_ = 4;
  float interval_ = 1;
  std::shared_ptr<Pool> pool_;
  Handle<brinnet::PseudoRandom> random_;
  bool leftSide_ = false;

 public:
  static constexpr auto kFields =
      std::tuple{json::Field("lantern", &SkyLanterns::lantern_), json::Field("flight", &SkyLanterns::flight_),
                 json::Field("interval", &SkyLanterns::interval_)};
};

}  // namespace Orvalis::sample
