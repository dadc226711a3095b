#pragma once

#include <memory>

#include "orvalis/platform/ui/host/text_shaper.h"

namespace Orvalis::desktop {

/// Lays out Chinese, Vietnamese and English with Pango, alike on every machine. The font is loaded with the first
/// text, so a shaper that is never used costs nothing.
std::shared_ptr<ui::TextShaper> MakeTextShaper();

}  // namespace Orvalis::desktop
