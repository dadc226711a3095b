/*
 * Works out how many columns and rows the children take, then sizes and places each one in a
 * single step before the children are laid out. `Cells` settles the counts and `SizeOf` turns them
 * into a length; the measuring methods in the header use the same two. Indexing by `Along()` lets
 * one code path serve both start axes.
 */
#include "orvalis/platform/ui/layout/grid_layout.h"

#include <glm/common.hpp>

#include <algorithm>

namespace Orvalis::ui {

glm::ivec2 GridLayout::Cells(std::size_t itemCount) const {
  const int items = static_cast<int>(itemCount);
  // The clamp below needs at least one item as its upper bound.
  if (items == 0) return {0, 0};

  int axis = constraint_ == GridConstraint::Rows ? 1 : 0;
  int limit = count_;
  if (constraint_ == GridConstraint::None) {
    constexpr float kRounding = 0.001f;
    axis = Along();
    // N cells have only N - 1 gaps, so one spacing is added to the room: with room 320, cells of
    // 100 and spacing 10, 330 / 110 gives 3. The rounding term keeps an exact fit from dropping to
    // 2.
    const float fitting = (Room() + spacing_ + kRounding)[axis] / (cellSize_ + spacing_)[axis];
    // Comparing as floats first keeps a huge or infinite quotient out of the cast to int.
    limit = fitting < static_cast<float>(items) ? static_cast<int>(std::max(fitting, 0.f)) : items;
  }
  glm::ivec2 cells{0};
  cells[axis] = std::clamp(limit, 1, items);
  // Rounds up, so 7 items at 3 per line take 3 lines.
  cells[1 - axis] = (items + cells[axis] - 1) / cells[axis];
  return cells;
}

Vector2 GridLayout::SizeOf(glm::ivec2 cells) const {
  // For no cells this would be minus one spacing, hence the floor at 0.
  return glm::max(Vector2(cells) * (cellSize_ + spacing_) - spacing_, 0.f);
}

void GridLayout::BeforeChildren() {
  const auto items = Items();
  const glm::ivec2 cells = Cells(items.size());
  const Vector2 start = StartOf(SizeOf(cells));
  const int along = Along();
  const bool fromRight = startCorner_ == GridCorner::TopRight || startCorner_ == GridCorner::BottomRight;
  const bool fromBottom = startCorner_ == GridCorner::BottomLeft || startCorner_ == GridCorner::BottomRight;
  const int count = static_cast<int>(items.size());
  // Without items `cells` is zero, and the division must not run.
  const int lastLine = count > 0 ? (count - 1) / cells[along] : 0;
  const int inLastLine = count - lastLine * cells[along];
  const float lineLength = SizeOf(cells)[along];

  int index = 0;
  for (Rectangle* item : items) {
    const int place = index % cells[along];
    const int line = index++ / cells[along];
    glm::ivec2 cell{0};
    cell[along] = place;
    cell[1 - along] = line;
    // Mirrors the cell within the grid, so filling starts at the chosen corner while offsets still
    // count from the top left.
    if (fromRight) cell.x = cells.x - 1 - cell.x;
    if (fromBottom) cell.y = cells.y - 1 - cell.y;

    Vector2 offset = Vector2(cell) * (cellSize_ + spacing_);
    Vector2 size = cellSize_;
    if (stretchLastLine_ && line == lastLine && inLastLine < cells[along]) {
      // With 8 items at 3 per line and a line of 320, the last two get (320 - 10) / 2 = 155 each,
      // at 0 and 165.
      size[along] =
          (lineLength - static_cast<float>(inLastLine - 1) * spacing_[along]) / static_cast<float>(inLastLine);
      offset[along] = static_cast<float>(place) * (size[along] + spacing_[along]);
      // The offset was rebuilt from `place`, which undid the mirroring, so it is mirrored again by
      // length.
      if (along == 0 ? fromRight : fromBottom) offset[along] = lineLength - size[along] - offset[along];
    }
    Resize(*item, 0, size.x);
    Resize(*item, 1, size.y);
    item->PlaceFromTopLeft(start + offset);
  }
}

}  // namespace Orvalis::ui
