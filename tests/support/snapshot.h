#pragma once

#include <string_view>

#include "desktop/paint/painter.h"

namespace Orvalis::test {

/// Paints a draw list, so that a test can read pixels.
///
/// When the environment variable ORVALIS_SNAPSHOTS holds the absolute path of a folder, the picture is also saved there
/// for a person to look at, as "Suite.Test.png" or "Suite.Test.name.png".
desktop::Picture Snapshot(const ui::DrawList& list, std::string_view name = {});

/// The same for the screen as it is now: `Snapshot("open").At(640, 360)`.
inline desktop::Picture Snapshot(std::string_view name = {}) { return Snapshot(*ui::CurrentDrawList(), name); }

}  // namespace Orvalis::test
