/*
 * Finds the link under a screen point by mapping the point into the node's plane and testing the
 * link's character boxes one by one, so gaps between characters do not count.
 */
#include "orvalis/platform/ui/graphics/rich_text.h"

namespace Orvalis::ui {

std::optional<TextLink> RichText::LinkAt(Vector2 screenPoint) const {
  const auto point = Unmap(PlaneOf(GetTransform()), screenPoint);
  if (!point) return {};
  for (const TextLink& link : Shown().Links) {
    for (std::size_t i = link.Begin; i < link.End; ++i) {
      // Characters that are cut off have no box and cannot be hit.
      if (const auto box = CharacterBox(i); box && box->Contains(*point)) return link;
    }
  }
  return {};
}

void RichText::OnClick(const PointerEvent& event) {
  if (const auto link = LinkAt(event.Position)) LinkClicked.Raise(*link);
}

}  // namespace Orvalis::ui
