#pragma once

#include <glm/ext/vector_int2.hpp>

#include "orvalis/platform/ui/layout/internal/child_layout.h"

namespace Orvalis::ui {

ORVALIS_ENUM(GridCorner, int, TopLeft, TopRight, BottomLeft, BottomRight);
ORVALIS_ENUM(GridAxis, int, Horizontal, Vertical);
/// What the count fixes. With `None`, as many cells as fit lie along the start axis.
ORVALIS_ENUM(GridConstraint, int, None, Columns, Rows);

/// Puts children into cells of one size, from the start corner along the start axis.
class GridLayout final : public ChildLayout {
 public:
  Vector2 CellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size) { Change(cellSize_, size); }
  Vector2 Spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing) { Change(spacing_, spacing); }
  GridCorner StartCorner() const { return startCorner_; }
  void SetStartCorner(GridCorner corner) { Change(startCorner_, corner); }
  GridAxis StartAxis() const { return startAxis_; }
  void SetStartAxis(GridAxis axis) { Change(startAxis_, axis); }
  GridConstraint Constraint() const { return constraint_; }
  void SetConstraint(GridConstraint constraint) { Change(constraint_, constraint); }
  int ConstraintCount() const { return count_; }
  void SetConstraintCount(int count) { Change(count_, count); }
  /// Whether a last line that holds fewer cells than the others shares the whole line among them.
  bool StretchesLastLine() const { return stretchLastLine_; }
  void SetStretchesLastLine(bool stretches) { Change(stretchLastLine_, stretches); }

  float ContentWidth() const override { return SizeOf(Cells(Items().size())).x + GetPadding().Total().x; }
  float ContentHeight() const override { return SizeOf(Cells(Items().size())).y + GetPadding().Total().y; }

  void BeforeChildren() override;

 private:
  /// The columns and rows that this many children take.
  glm::ivec2 Cells(std::size_t itemCount) const;
  Vector2 SizeOf(glm::ivec2 cells) const;
  int Along() const { return startAxis_ == GridAxis::Horizontal ? 0 : 1; }

  Vector2 cellSize_{100};
  Vector2 spacing_{0};
  GridCorner startCorner_ = GridCorner::TopLeft;
  GridAxis startAxis_ = GridAxis::Horizontal;
  GridConstraint constraint_ = GridConstraint::None;
  int count_ = 2;
  bool stretchLastLine_ = false;

 public:
  static constexpr auto kFields = std::tuple_cat(
      ChildLayout::kFields,
      std::tuple{json::Field("cellSize", &GridLayout::cellSize_), json::Field("spacing", &GridLayout::spacing_),
                 json::Field("startCorner", &GridLayout::startCorner_),
                 json::Field("startAxis", &GridLayout::startAxis_), json::Field("constraint", &GridLayout::constraint_),
                 json::Field("count", &GridLayout::count_),
                 json::Field("stretchLastLine", &GridLayout::stretchLastLine_)});
};

}  // namespace Orvalis::ui
