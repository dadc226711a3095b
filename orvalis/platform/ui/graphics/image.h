#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/graphics/graphic.h"

namespace Orvalis::ui {

/// A sprite tinted by the colour, centred and as large as fits; or, without one, a rounded box filled with the colour.
class ORVALIS_API Image : public Graphic {
 public:
  const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { Change(sprite_, std::move(sprite)); }

  float CornerRadius() const { return radius_; }

  void Draw(Pen& pen) const override;

 private:
  Rect SpriteBounds() const;

  std::shared_ptr<const Sprite> sprite_;
  bool stretch_ = false;  // The sprite fills the rectangle, whatever its own proportions.
  float radius_ = 0;
  Color border_ = kClear;
  float borderWidth_ = 0;

 public:
  static constexpr auto kFields = std::tuple_cat(
      Graphic::kFields, std::tuple{json::Field("sprite", &Image::sprite_), json::Field("stretch", &Image::stretch_),
                                   json::Field("radius", &Image::radius_), json::Field("border", &Image::border_),
                                   json::Field("borderWidth", &Image::borderWidth_)});
};

}  // namespace Orvalis::ui
