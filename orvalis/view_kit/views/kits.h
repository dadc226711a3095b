#pragma once

#include <optional>
#include <string_view>

#include "orvalis/base/api.h"

/// The account module and the real-name module each have a copy of the view kit: the same code, with a stack, a
/// template lookup and hooks of their own. A kit is a tag that holds what sets the copy apart.
namespace Orvalis::view_kit {

/// How a toast slides in and out.
enum class ToastSlide {
  /// Each frame covers 7% of the way that is left.
  Easing,
  /// At an even speed.
  Linear,
};

struct ORVALIS_API AccountKit {
  /// Before each class name in templates.
  static constexpr std::string_view kPrefix = "Orvalis.Services.Accounts.Utils.UI.";
  /// Whether `BaseUIView::ShowView` and `HideView` put the view on the stack and take it off.
  static constexpr bool kBaseViewJoinsStack = true;

  static constexpr std::string_view kLoadingName = "ui_loading";
  /// The loading window's template, as the kit finds it.
  static constexpr std::string_view kLoadingTemplate = "AccountSdkPrefabs/ui_loading";
  /// The names under which templates know the loading window and its timer.
  static constexpr std::string_view kLoadingViewName = "LoadingWindow";
  static constexpr std::string_view kAutoDestroyName = "AccountServiceAutoDestroy";
  /// Whether the loading window is timed by an `AutoDestroy`, for which a negative time means never, or by a routine of
  /// its own, which ends it in the next frame for a negative time.
  static constexpr bool kLoadingUsesAutoDestroy = true;
  /// Animation frames of the loading window, if it has some.
  static constexpr std::string_view kLoadingSprites = {};

  /// Where the toast starts from: the template's own place unless given.
  static constexpr std::optional<float> kToastStartY = std::nullopt;
  static constexpr ToastSlide kToastSlide = ToastSlide::Easing;
  /// In portrait the toast stops this many half bands below the top of the screen, the band being what the safe area
  /// leaves at the top: 1 is half way down a notch, 2 at the safe area's edge.
  static constexpr float kToastNotchFactor = 1;

  /// The large dialog: always centred, buttons chosen by the option, and an empty caption keeps the button's image.
  static constexpr bool kBigDialog = false;

  /// A long press counts after this, unless the template says otherwise, and is read from this field.
  static constexpr float kLongTouchSeconds = 0;
  static constexpr std::string_view kLongTouchField = "longTouchTime";
  /// Whether `DelayConfirm::ShowDelayConfirm` leaves the calls that a template set on its events.
  static constexpr bool kDelayConfirmKeepsAuthoredCalls = true;
};

struct ORVALIS_API RealNameKit {
  static constexpr std::string_view kPrefix = "HostCommon.UI.";
  static constexpr bool kBaseViewJoinsStack = false;

  static constexpr std::string_view kLoadingName = "UILoading";
  static constexpr std::string_view kLoadingTemplate = "Common/UILoading";
  static constexpr std::string_view kLoadingViewName = "UILoading";
  static constexpr std::string_view kAutoDestroyName = "RGAutoDestory";
  static constexpr bool kLoadingUsesAutoDestroy = false;
  static constexpr std::string_view kLoadingSprites = "Common/loading_sprites";

  static constexpr std::optional<float> kToastStartY = 60;
  static constexpr ToastSlide kToastSlide = ToastSlide::Linear;
  static constexpr float kToastNotchFactor = 1.77f;

  static constexpr bool kBigDialog = true;

  static constexpr float kLongTouchSeconds = 1.5f;
  static constexpr std::string_view kLongTouchField = "touchSeconds";
  static constexpr bool kDelayConfirmKeepsAuthoredCalls = false;
};

}  // namespace Orvalis::view_kit
