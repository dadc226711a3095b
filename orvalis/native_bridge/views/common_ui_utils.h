#pragma once

#include <functional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/native_bridge/views/pop_window_view.h"
#include "orvalis/platform/ui/layout/canvas.h"

namespace Orvalis::Common::UI {

/// The SDK's own canvas, which lies over the game and survives changes of scene, and the pop windows on it. Main thread
/// only. A template that is missing throws `KeyNotFoundError`.
struct ORVALIS_API CommonUIUtils {
  /// For a canvas that is created later; one that exists keeps its order. 32767 at first.
  static void SetCanvasSortingOrder(int order);

  /// Empty until `GetSDKCanvas` has created it.
  static Handle<ui::Canvas> SDKCanvas();
  static Handle<ui::Canvas> GetSDKCanvas();

  /// Each call opens another window, over those that are open.
  static Handle<QVPopWindowView> ShowWindowOneButton(std::string title, std::string content, std::string confirmText,
                                                     std::function<void()> cb = {});
  static Handle<QVPopWindowView> ShowWindowTwoButton(std::string title, std::string content, std::string confirmText,
                                                     std::string cancelText, std::function<void()> confirmcb = {},
                                                     std::function<void()> cancelcb = {});
};

}  // namespace Orvalis::Common::UI
