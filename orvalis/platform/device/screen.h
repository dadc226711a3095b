#pragma once

#include <cstdint>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"

namespace Orvalis {

ORVALIS_ENUM(ScreenOrientation, std::int32_t, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight,
             AutoRotation);

/// A part of the screen, in pixels from its lower left corner.
struct ORVALIS_API ScreenArea {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;

  bool operator==(const ScreenArea&) const = default;
};

/// The screen at one moment. Width and height are in pixels, and swap when it turns.
struct ORVALIS_API ScreenState {
  int Width = 0;
  int Height = 0;
  /// `AutoRotation` only where the host cannot tell which way the screen lies.
  ScreenOrientation Orientation = ScreenOrientation::AutoRotation;
  /// What no notch, rounded corner or system bar covers.
  ScreenArea SafeArea;

  bool operator==(const ScreenState&) const = default;
};

/// The installed device's screen. Safe from any thread; reading allocates nothing.
namespace screen {

ORVALIS_API ScreenState State();

inline int Width() { return State().Width; }
inline int Height() { return State().Height; }
inline ScreenOrientation Orientation() { return State().Orientation; }
inline ScreenArea SafeArea() { return State().SafeArea; }

/// Holds the screen in one orientation, or with `AutoRotation` lets it follow the device. It may turn only later.
ORVALIS_API void SetOrientation(ScreenOrientation orientation);

}  // namespace screen
}  // namespace Orvalis
