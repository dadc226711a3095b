/*
 * Sorts a node's active children into those that a layout arranges and those that lie behind them,
 * and sets lengths on the former's behalf.
 */
#include "orvalis/platform/ui/layout/internal/child_layout.h"

#include <algorithm>

#include "orvalis/platform/ui/layout/internal/fit_content.h"

namespace Orvalis::ui {

std::vector<Rectangle*> ChildLayout::Items() const {
  std::vector<Rectangle*> items;
  for (const auto& child : Object().Children()) {
    if (!child->IsActive()) continue;
    if (const auto item = child->GetComponent<LayoutItem>(); item && (item->Floats() || item->IsBackdrop())) continue;
    if (const auto rectangle = child->GetComponent<Rectangle>()) items.push_back(rectangle.Get());
  }
  return items;
}

// A child marked as both floating and backdrop still counts as a backdrop.
std::vector<Rectangle*> ChildLayout::Backdrops() const {
  std::vector<Rectangle*> backdrops;
  for (const auto& child : Object().Children()) {
    const auto item = child->GetComponent<LayoutItem>();
    if (!child->IsActive() || !item || !item->IsBackdrop()) continue;
    if (const auto rectangle = child->GetComponent<Rectangle>()) backdrops.push_back(rectangle.Get());
  }
  return backdrops;
}

void ChildLayout::Resize(Rectangle& item, int axis, float length) {
  const auto fit = item.Object().GetComponent<FitContent>();
  // If the layout also set a length that an enabled `FitContent` sets, the two could overwrite
  // each other in each pass and never come to rest.
  if (!fit || !fit->Fits(axis)) item.SetLength(axis, std::max(length, 0.f));
}

}  // namespace Orvalis::ui
