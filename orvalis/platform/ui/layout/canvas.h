#pragma once

#include <optional>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/layout/rectangle.h"

namespace Orvalis::ui {

/// The root of a tree that is shown. An outermost canvas keeps its node's rectangle as large as the screen. Within a
/// canvas, children lie over their parent and later siblings over earlier ones. Disabling it hides its tree.
class ORVALIS_API Canvas final : public Component, public LayoutStep {
 public:
  /// A higher order lies on top; of equal ones, the younger tree. An inner canvas shares the order of the one around it
  /// until it is given its own, which also lifts its tree above that canvas's other nodes and out of every `Clip`.
  int SortingOrder() const;
  void SetSortingOrder(int order) { Change(sortingOrder_, order); }
  bool HasOwnOrder() const { return sortingOrder_.has_value(); }

  /// The next canvas up the tree, if any.
  Handle<Canvas> Outer() const;

  void BeforeChildren() override;

 private:
  void OnEnable() override;
  void OnDisable() override;

  std::optional<int> sortingOrder_;

 public:
  static constexpr auto kFields = std::tuple{json::Field("sortingOrder", &Canvas::sortingOrder_)};
};

/// Scales the outermost canvas on its node, so that a layout made for one resolution fills any screen. Without it a
/// unit is a pixel.
class ORVALIS_API CanvasScaler final : public Component {
 public:
  Vector2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 resolution) { Change(reference_, resolution); }

  /// 0 keeps the reference's width and 1 its height. 0.5 keeps its area, so that turning the device changes no size.
  float Match() const { return match_; }
  void SetMatch(float match) { Change(match_, match); }

  /// Pixels per unit.
  float ScaleFor(Vector2 screenSize) const;

 private:
  Vector2 reference_{1280, 720};
  float match_ = 0.5f;

 public:
  static constexpr auto kFields = std::tuple{json::Field("referenceResolution", &CanvasScaler::reference_),
                                             json::Field("match", &CanvasScaler::match_)};
};

/// Fades or switches off a node and everything below it. Nested groups add up.
class ORVALIS_API CanvasGroup final : public Component {
 public:
  /// What is invisible still takes hits.
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { Change(alpha_, alpha); }

  /// Whether the controls below answer.
  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool interactable) { Change(interactable_, interactable); }

  /// When false, the pointer passes through to what lies behind.
  bool BlocksHits() const { return blocksHits_; }
  void SetBlocksHits(bool blocks) { Change(blocksHits_, blocks); }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksHits_ = true;

 public:
  static constexpr auto kFields =
      std::tuple{json::Field("alpha", &CanvasGroup::alpha_), json::Field("interactable", &CanvasGroup::interactable_),
                 json::Field("blocksHits", &CanvasGroup::blocksHits_)};
};

}  // namespace Orvalis::ui
