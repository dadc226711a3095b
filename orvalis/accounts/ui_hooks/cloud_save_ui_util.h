#pragma once

#include <functional>
#include <string>

#include "orvalis/base/async/event.h"
#include "orvalis/platform/scene/handle.h"

namespace Orvalis::ui {
class Text;
}

namespace Orvalis::Services::Accounts::Utils {

/// Requests that only the login window and its views can serve. Any thread may subscribe; the main thread raises. A
/// hook without handlers does nothing, and a handler that throws is logged and ends that raise.
class CloudSaveUiUtil {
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
};

}  // namespace Orvalis::Services::Accounts::Utils
