#pragma once

#include <optional>
#include <string>

#include "orvalis/accounts/state/results.h"
#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"

namespace Orvalis::Services::Accounts::Sdk {

/// Where the game hears what happens to the account, and answers the module's few questions:
///
///     SdkEvents::LoginResultAction() += [](const AccountGenericResult& result) { ... };
///
/// Handlers belong to the runtime, and may be added before the bootstrap. Any thread may subscribe to an event; the
/// three plain delegates are assigned, and everything is raised, on the main thread.
class ORVALIS_API SdkEvents {
 public:
  using ResultEvent = Event<void(const AccountGenericResult& result)>;
  /// `state` is "0" for bound, "1" for a failure that the page reported and "2" for closed without a result. `extra` is
  /// the page's data, if it sent any, and "Cancel" for state "2".
  using BindHandler = Delegate<void(const std::string& state, const std::optional<std::string>& extra)>;

  // A handler of these six that throws ends the raise, and is logged.

  /// Logins and successful renewals. A failure has the server's own code for a guest or a channel, and a
  /// `LoginErrorCode` for a password.
  static ResultEvent& LoginResultAction() { return Handlers().LoginResult; }
  /// Only the game raises this one.
  static ResultEvent& LoginResultForRealName() { return Handlers().LoginResultForRealName; }
  static ResultEvent& SignUpResultAction() { return Handlers().SignUpResult; }
  /// A success comes just before that of `LoginResultAction`.
  static ResultEvent& RenewResultAction() { return Handlers().RenewResult; }
  static Event<void(bool success)>& LogoutAction() { return Handlers().Logout; }
  /// The channel has switched to another user.
  static Event<void(const LoginGenericResult& result)>& OnAccountChange() { return Handlers().AccountChange; }

  static void OnLoginResultAction(const AccountGenericResult& result);
  static void OnLoginResultForRealName(const AccountGenericResult& result);
  static void OnSignUpResultAction(const AccountGenericResult& result);
  static void OnRenewResultAction(const AccountGenericResult& result);
  static void OnLogoutAction(bool success);
  static void OnAccountChanged(const LoginGenericResult& result);

  // What a handler of the others throws reaches the raiser.

  static Event<>& OnInitialized() { return Handlers().Initialized; }
  static Event<>& OnShowPrivacyPolicy() { return Handlers().ShowPrivacyPolicy; }
  static Event<>& OnClickBindApple() { return Handlers().ClickBindApple; }
  static Event<>& OnClickBindGoogle() { return Handlers().ClickBindGoogle; }
  static BindHandler& OnBindPhone() { return Handlers().BindPhone; }
  static BindHandler& OnBindEmail() { return Handlers().BindEmail; }
  /// The player has refused the privacy terms, and the application is about to quit.
  static Delegate<void(const std::string& extra)>& OnDisAgreePrivacy() { return Handlers().DisAgreePrivacy; }

  static void Initialized() { OnInitialized().Raise(); }
  static void ShowPrivacyPolicy() { OnShowPrivacyPolicy().Raise(); }
  static void ClickBindApple() { OnClickBindApple().Raise(); }
  static void ClickBindGoogle() { OnClickBindGoogle().Raise(); }
  static void BindPhone(const std::string& state, const std::optional<std::string>& extra);
  static void BindEmail(const std::string& state, const std::optional<std::string>& extra);
  static void DisAgreePrivacy(const std::string& extra);

  // Questions. The last handler's answer counts.

  static Event<std::string()>& OnGetLocalDeviceId() { return Handlers().GetLocalDeviceId; }
  /// The id of the local save.
  static Event<std::string()>& OnGetLocalDataId() { return Handlers().GetLocalDataId; }
  /// Whether the game's older account system can be reached.
  static Event<bool()>& OnGetLegencyAvailable() { return Handlers().GetLegencyAvailable; }

  static std::optional<std::string> GetLocalDeviceId() { return OnGetLocalDeviceId().Raise(); }
  static std::optional<std::string> GetLocalDataId() { return OnGetLocalDataId().Raise(); }
  static bool GetLegencyAvailable() { return OnGetLegencyAvailable().Raise().value_or(false); }

 private:
  struct Table {
    ResultEvent LoginResult, LoginResultForRealName, SignUpResult, RenewResult;
    Event<void(bool success)> Logout;
    Event<void(const LoginGenericResult& result)> AccountChange;
    Event<> Initialized, ShowPrivacyPolicy, ClickBindApple, ClickBindGoogle;
    BindHandler BindPhone, BindEmail;
    Delegate<void(const std::string& extra)> DisAgreePrivacy;
    Event<std::string()> GetLocalDeviceId, GetLocalDataId;
    Event<bool()> GetLegencyAvailable;
  };

  static Table& Handlers();
};

}  // namespace Orvalis::Services::Accounts::Sdk
