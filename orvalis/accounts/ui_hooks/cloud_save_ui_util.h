#pragma once

#include <functional>
#include <memory>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/scene/handle.h"
#include "orvalis/platform/scene/routine.h"

namespace Orvalis::ui {
class Button;
struct Sprite;
class Image;
class Text;
}  // namespace Orvalis::ui

namespace Orvalis::Services::Accounts::Utils {

/// Requests that only the login window and its views can serve. Any thread may subscribe; the main thread raises. A
/// hook without handlers does nothing, and a handler that throws is logged and ends that raise.
class ORVALIS_API CloudSaveUiUtil {
 public:
  /// May be empty.
  using Action = std::function<void()>;

  static Event<void(std::string account)>& AddAccountViewAction();
  static Event<void(Action callback)>& OpenBindPhoneViewAction();
  static Event<void(std::string account)>& SetRegisteViewAccountAction();
  static Event<>& OpenLoginViewAction();
  static Event<>& PasswordDiffAction();

  /// Its handler makes the text show the term in whichever language is current.
  static Event<void(Handle<ui::Text> text, std::string term)>& AddLocalizeAction();

  /// Adds to the used accounts that the login view offers.
  static void OnAddAccountViewAction(const std::string& account);

  /// `callback` runs once, when that view next hides.
  static void OnOpenBindPhoneViewAction(const Action& callback);

  /// Suggests the account to the register views.
  static void OnSetRegisteViewAccountAction(const std::string& account);
  static void OnOpenLoginViewAction();

  /// Has the open view mark the repeated password as differing.
  static void OnPasswordDiffAction();

  /// Binds the text to the term. What a handler throws reaches the caller.
  static void AddLocalize(const Handle<ui::Text>& text, const std::string& term);

  /// Counts down on a send-code button until it may be pressed again, on the game clock, and shows the seconds left
  /// rounded up: on `showIntervalText`, which is shown meanwhile and hidden afterwards, or else on the first text on or
  /// below the button, which then reads "cloudsave/send_sms" again. The button looks like `HideSendSmsSprite` and
  /// takes no clicks meanwhile, then like `ShowSendSmsSprite`. The countdown belongs to the engine, not to a view, so
  /// hiding the view does not stop it; it ends early without a word once the button is gone. Throws
  /// `MissingObjectError` without a button.
  static void ShowIntervalBtnText(float seconds, const Handle<ui::Button>& SendSMSCodeBtn,
                                  const Handle<ui::Text>& showIntervalText = {},
                                  std::shared_ptr<const ui::Sprite> ShowSendSmsSprite = {},
                                  std::shared_ptr<const ui::Sprite> HideSendSmsSprite = {});

  /// The same countdown, not yet started: each step waits a frame.
  static Routine IntervalBtnText(float seconds, Handle<ui::Button> SendSMSCodeBtn,
                                 Handle<ui::Text> showIntervalText = {},
                                 std::shared_ptr<const ui::Sprite> ShowSendSmsSprite = {},
                                 std::shared_ptr<const ui::Sprite> HideSendSmsSprite = {});
};

}  // namespace Orvalis::Services::Accounts::Utils
