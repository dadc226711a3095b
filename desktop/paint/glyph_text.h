#pragma once

#include <pango/pango.h>

#include <optional>
#include <vector>

#include "desktop/owned.h"
#include "orvalis/platform/ui/host/text_shaper.h"

namespace Orvalis::desktop {

/// Glyphs of one font and one colour on one line.
struct GlyphRun {
  Owned<PangoFont, g_object_unref> Font;
  Owned<PangoGlyphString, pango_glyph_string_free> Glyphs;
  /// Where the first glyph stands.
  ui::Point Baseline;
  /// No glyph reaches farther above or below the baseline.
  float Reach;
  ui::Color Color;
  std::optional<ui::Rect> Underline;
};

/// What the shaper hands to the painter.
struct GlyphText final : ui::ShapedText {
  std::vector<GlyphRun> Runs;
};

}  // namespace Orvalis::desktop
