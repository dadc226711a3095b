#pragma once

#include <memory>
#include <optional>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/render/texture.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/ui/codecs.h"

namespace Orvalis::render {

/// A view of the scene. It rasterises nothing but its background: the rest is up to the handlers of `Drawing`.
class ORVALIS_API Camera final : public Component {
 public:
  /// Half the height of what it sees, in world units.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }

  /// Without one, the camera draws over what its target holds.
  std::optional<ui::Color> Background() const { return background_; }
  void SetBackground(std::optional<ui::Color> color) { background_ = color; }

  /// Null for the screen, which the host paints.
  const std::shared_ptr<Texture>& Target() const { return target_; }
  void SetTarget(std::shared_ptr<Texture> target) { target_ = std::move(target); }

  /// Renders into the target now, if there is one. What a handler throws reaches the caller.
  void Render();

  /// Raised by `Render` once the background is in place.
  Event<void(Texture& target)> Drawing;

 private:
  float orthographicSize_ = 5;
  std::optional<ui::Color> background_ = ui::kBlack;
  std::shared_ptr<Texture> target_;

 public:
  static constexpr auto kFields = std::tuple{json::Field("orthographicSize", &Camera::orthographicSize_),
                                             json::Field("background", &Camera::background_)};
};

}  // namespace Orvalis::render
