#pragma once

#include <cstdint>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/platform/ui/host/color.h"
#include "orvalis/platform/ui/layout/rectangle.h"

namespace Orvalis::Services::Core {

/// The orientation that a full-screen page forces on the screen.
ORVALIS_ENUM(WebviewOrientation, std::int32_t, None, Portrait, LandscapeLeft);

/// How the game lies. The "Auto" kinds follow the device when it is turned.
ORVALIS_ENUM(GameOrientation, std::int32_t, Portrait, PortraitAuto, LandscapeLeft, LandscapeAuto);

struct ORVALIS_API WebviewSetting {
  /// Pages resolve their hosts through a public resolver.
  bool OpenPdns = true;
  /// Otherwise the view follows `ReferenceRect`, or without one lies at `Frame`.
  bool IsFullScreen = true;
  /// Only in full screen.
  bool IsShowToolBar = true;
  /// In pixels from the screen's top left corner.
  ui::Rect Frame;
  Core::WebviewOrientation WebviewOrientation = Core::WebviewOrientation::None;
  Handle<ui::Rectangle> ReferenceRect;
  bool IsAllowInlinePlay = false;
  bool IsAutoPlay = false;
  bool IsUseWideViewPort = false;
  bool IsShowSpinnerWhileLoading = true;
  ui::Color BackGroundColor = ui::kWhite;
  /// The menu that a long press opens.
  bool IsCalloutEnabled = true;
  bool IsFade = false;
  /// Appended to the view's own.
  std::string UserAgent;
};

/// Takes the place of these settings for one page.
struct ORVALIS_API OverrideWebviewSetting {
  bool OpenPdns = true;
  Core::WebviewOrientation WebviewOrientation = Core::WebviewOrientation::None;
  bool IsFade = false;
  bool IsShowToolBar = true;
};

}  // namespace Orvalis::Services::Core
