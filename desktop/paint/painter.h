#pragma once

#include "desktop/paint/picture.h"
#include "orvalis/platform/ui/host/draw_list.h"

namespace Orvalis::desktop {

/// What shows where no UI is.
inline constexpr ui::Color kBackdrop = ui::Color::FromRgb(0x1B2436);

/// Paints a whole screen. Its texts must come from `MakeTextShaper`, and it runs on their thread. Glyphs and round
/// corners many times larger than any screen are left out. Throws `ArgumentOutOfRangeError` for a side above 32,767.
Picture Paint(const ui::DrawList& list, ui::Color backdrop = kBackdrop);

}  // namespace Orvalis::desktop
