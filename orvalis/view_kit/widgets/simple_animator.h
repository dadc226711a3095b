#pragma once

#include <memory>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/graphics/image.h"

namespace Orvalis::view_kit {

/// Plays a list of sprites on an image, on the game clock, while it is enabled.
class ORVALIS_API SimpleAnimator final : public Component {
 public:
  /// Read anew at each frame of the animation.
  std::vector<std::shared_ptr<const ui::Sprite>>& Sprites() { return sprites_; }
  void SetImage(Handle<ui::Image> image) { image_ = std::move(image); }
  void SetRepeat(bool repeat) { isRepeat_ = repeat; }
  /// Seconds per sprite, fixed when the animation starts.
  void SetInterval(float seconds) { interval_ = seconds; }
  bool IsActive() const { return isActive_; }

  /// Starts the animation from its first sprite, if there is one and the animator is shown; one that runs stops.
  void RunAnim();

 private:
  void OnEnable() override { RunAnim(); }
  void OnDisable() override { isActive_ = false; }

  Routine Animator();

  std::vector<std::shared_ptr<const ui::Sprite>> sprites_;
  Handle<ui::Image> image_;
  bool isRepeat_ = true;
  float interval_ = 0.1f;
  bool isActive_ = false;
  RoutineHandle routine_;

 public:
  static constexpr auto kFields = std::tuple{
      json::Field("sprites", &SimpleAnimator::sprites_), json::Field("image", &SimpleAnimator::image_),
      json::Field("isRepeat", &SimpleAnimator::isRepeat_), json::Field("interval", &SimpleAnimator::interval_)};
};

}  // namespace Orvalis::view_kit
