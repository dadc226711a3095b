#pragma once

#include <memory>
#include <tuple>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/platform/render/material.h"
#include "orvalis/platform/scene/component.h"

namespace Orvalis::render {

/// Marks its object as something that cameras see while it is enabled. It rasterises nothing.
class ORVALIS_API Renderer : public Component {
 public:
  /// Null for none.
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  /// Lower ones are drawn first.
  int SortingLayer() const { return sortingLayer_; }

 private:
  std::shared_ptr<Material> material_;
  int sortingLayer_ = 0;

 public:
  static constexpr auto kFields =
      std::tuple{json::Field("material", &Renderer::material_), json::Field("sortingLayer", &Renderer::sortingLayer_)};
};

/// A renderer of one tinted sprite.
class ORVALIS_API SpriteRenderer final : public Renderer {
 public:
  /// Null for none.
  const std::shared_ptr<const ui::Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const ui::Sprite> sprite) { sprite_ = std::move(sprite); }

  ui::Color GetColor() const { return color_; }
  void SetColor(ui::Color color) { color_ = color; }

 private:
  std::shared_ptr<const ui::Sprite> sprite_;
  ui::Color color_ = ui::kWhite;

 public:
  static constexpr auto kFields = std::tuple_cat(
      Renderer::kFields,
      std::tuple{json::Field("sprite", &SpriteRenderer::sprite_), json::Field("color", &SpriteRenderer::color_)});
};

}  // namespace Orvalis::render
