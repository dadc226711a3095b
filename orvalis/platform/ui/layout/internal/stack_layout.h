#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/layout/internal/child_layout.h"

namespace Orvalis::ui {

/// Puts children one after the other. With "stretch", which is the default, each fills the stack's breadth.
class ORVALIS_API StackLayout : public ChildLayout {
 public:
  float ContentWidth() const override { return ContentSize(Items()).x + GetPadding().Total().x; }
  float ContentHeight() const override { return ContentSize(Items()).y + GetPadding().Total().y; }

  void BeforeChildren() override;
  void AfterChildren() override;

 protected:
  explicit StackLayout(int axis) : along_(axis), across_(1 - axis) {}

 private:
  Vector2 ContentSize(const std::vector<Rectangle*>& items) const;
  float Gaps(std::size_t count) const { return count > 1 ? spacing_ * static_cast<float>(count - 1) : 0; }

  int along_;
  int across_;
  float spacing_ = 0;
  bool stretch_ = true;

 public:
  static constexpr auto kFields = std::tuple_cat(
      ChildLayout::kFields,
      std::tuple{json::Field("spacing", &StackLayout::spacing_), json::Field("stretch", &StackLayout::stretch_)});
};

/// From left to right.
class HorizontalLayout final : public StackLayout {
 public:
  HorizontalLayout() : StackLayout(0) {}
};

/// From top to bottom.
class VerticalLayout final : public StackLayout {
 public:
  VerticalLayout() : StackLayout(1) {}
};

}  // namespace Orvalis::ui
