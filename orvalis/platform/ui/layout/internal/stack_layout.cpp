/*
 * Lays children in a line in two steps. On the way down, `BeforeChildren` shares out the room, so
 * that children know their widths; on the way up, `AfterChildren` places them by their final
 * sizes, which fitted heights may have changed.
 */
#include "orvalis/platform/ui/layout/internal/stack_layout.h"

#include <glm/common.hpp>

#include <algorithm>
#include <limits>

namespace Orvalis::ui {
namespace {

float GrowOf(const Rectangle& item) {
  const auto options = item.Object().GetComponent<LayoutItem>();
  return options ? std::max(options->Grow(), 0.f) : 0;
}

}  // namespace

// Lengths and gaps add up along the stack, while across it the largest child counts.
Vector2 StackLayout::ContentSize(const std::vector<Rectangle*>& items) const {
  Vector2 total{0};
  for (const Rectangle* item : items) {
    const Vector2 size = item->Size();
    total[along_] += size[along_];
    total[across_] = std::max(total[across_], size[across_]);
  }
  total[along_] += Gaps(items.size());
  return total;
}

void StackLayout::BeforeChildren() {
  const auto items = Items();
  const Vector2 room = Room();
  float spare = room[along_] - Gaps(items.size());
  float shares = 0;
  for (const Rectangle* item : items) {
    const float grow = GrowOf(*item);
    shares += grow;
    if (grow == 0) spare -= item->Size()[along_];
  }
  for (Rectangle* item : items) {
    if (stretch_) Resize(*item, across_, room[across_]);
    // With room 300, two gaps of 10 and a fixed item of 80, 200 is spare; items growing by 1 and 3
    // get 50 and 150. If the fixed items overflow, `Resize` raises the negative share to 0.
    if (const float grow = GrowOf(*item); grow > 0) Resize(*item, along_, spare * grow / shares);
  }
}

void StackLayout::AfterChildren() {
  const auto items = Items();
  float next = StartOf(ContentSize(items))[along_];
  Vector2 least{std::numeric_limits<float>::max()};
  Vector2 most{std::numeric_limits<float>::lowest()};
  for (Rectangle* item : items) {
    const Vector2 size = item->Size();
    // Aligns each item across the stack by its own size; the position along it comes from the
    // running total instead.
    Vector2 offset = StartOf(size);
    offset[along_] = next;
    item->PlaceFromTopLeft(offset);
    next += size[along_] + spacing_;
    least = glm::min(least, offset);
    most = glm::max(most, offset + size);
  }
  // Without items, `least` and `most` still hold their extreme starting values, which give no
  // usable size.
  if (items.empty()) return;
  const Padding padding = GetPadding();
  for (Rectangle* backdrop : Backdrops()) {
    const Vector2 size = most - least + padding.Total();
    backdrop->SetLength(0, size.x);
    backdrop->SetLength(1, size.y);
    backdrop->PlaceFromTopLeft(least - padding.Leading());
  }
}

}  // namespace Orvalis::ui
