/*
 * Fits an outermost canvas to the screen and enters each enabled canvas in the stage. Inner
 * canvases leave their rectangle alone and take their order from the one around them unless they
 * have their own.
 */
#include "orvalis/platform/ui/layout/canvas.h"

#include <algorithm>
#include <cmath>

#include "orvalis/platform/ui/internal/stage.h"

namespace Orvalis::ui {

int Canvas::SortingOrder() const {
  if (sortingOrder_) return *sortingOrder_;
  const auto outer = Outer();
  return outer ? outer->SortingOrder() : 0;
}

Handle<Canvas> Canvas::Outer() const {
  const auto parent = Object().Parent();
  return parent ? parent->GetComponentInParents<Canvas>() : nullptr;
}

void Canvas::BeforeChildren() {
  if (Outer()) return;
  const Vector2 screen = internal::ScreenSize();
  const auto scaler = Object().GetComponent<CanvasScaler>();
  const float scale = scaler && scaler->IsEnabled() ? scaler->ScaleFor(screen) : 1;

  const auto rectangle = Object().GetOrAddComponent<Rectangle>();
  // At scale 1.5, a screen of 1920 by 1080 pixels is 1280 by 720 units.
  rectangle->SetWidth(screen.x / scale);
  rectangle->SetHeight(screen.y / scale);
  GetTransform().SetLocalScale(Vector3(scale));
  GetTransform().SetPosition({screen * rectangle->Pivot(), 0});
}

void Canvas::OnEnable() {
  internal::Stage::Current().Add(*this);
  BeforeChildren();
}

void Canvas::OnDisable() { internal::Stage::Current().Remove(*this); }

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
  const Vector2 ratio = screenSize / reference_;
  const float match = std::clamp(match_, 0.f, 1.f);
  // With a match of 0.5, twice the reference's width at the same height gives 2^0.5 * 1^0.5, about
  // 1.41. A zero in the reference or the screen size falls back to 1 below.
  const float scale = std::pow(ratio.x, 1 - match) * std::pow(ratio.y, match);
  return std::isfinite(scale) && scale > 0 ? scale : 1;
}

}  // namespace Orvalis::ui
