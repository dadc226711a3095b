#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "orvalis/platform/ui/host/draw_list.h"
#include "orvalis/platform/ui/host/input.h"

// Where the immediate-mode GUI meets the host's input and the draw list. The canvases get only what this leaves.
namespace Orvalis::ui::gui::internal {

/// Each takes the input for the GUI and answers true, or leaves it to the canvases. In host pixels.
bool TakePointerDown(Point position);
bool TakePointerMove(Point position);
bool TakePointerUp(Point position);
bool TakeWheel(Point position, Point notches);
bool TakeKey(Key key);
bool TakeText(std::string_view text);

/// The field that has the focus, if any.
std::optional<Rect> FocusedArea();

/// What the GUI drew in its last pass, over everything else; the revision changes only when that does.
const std::vector<DrawCommand>& Overlay();
std::uint64_t OverlayRevision();

}  // namespace Orvalis::ui::gui::internal
