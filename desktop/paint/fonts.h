#pragma once

#include <pango/pango.h>

namespace Orvalis::desktop {

/// The family's ascent and line height, as parts of the font size.
inline constexpr float kAscent = 1918.f / 2048;
inline constexpr float kLineHeight = (1918.f + 483) / 2048;

/// A context that knows one font family and nothing of the machine's fonts, settings or language, so that text has the
/// same size everywhere. Its metrics are unhinted and scale evenly. It is made by the first call, which
/// throws `io::IoError` if the font is missing. Main thread only.
PangoContext* Fonts();

}  // namespace Orvalis::desktop
