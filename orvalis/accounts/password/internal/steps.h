#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "orvalis/accounts/password/password_auth_service.h"
#include "orvalis/accounts/state/results.h"
#include "orvalis/common/input/regex_util.h"

/// The steps that the controller's flows are made of.
namespace Orvalis::Services::Accounts::steps {

using Owner = Utils::CommonUiUtil::Owner;

/// How long a loading window stays if the server never answers.
inline constexpr float kRequestSeconds = 15;

inline PasswordAuthService& Service() { return PasswordAuthService::Instance(); }

/// Toasts the reason, and gives it as a failure.
Outcome Refuse(std::string reason);
inline Outcome Refuse(const Phrase& reason) { return Refuse(reason.Text()); }

/// Counts a click. One too many blocks the view under `parent` for the tag's freeze time.
bool IsThrottled(const char* tag, const Owner& parent);

/// Blocks the view under `parent` while `request` runs, and for at most `seconds`.
Task<Outcome> WhileLoading(Owner parent, float seconds, std::function<Task<Outcome>()> request);

/// The rule that the distribution has for a new password.
Common::PasswordCheck CheckNewPassword(std::string_view password);

/// If they do, the open view is told to mark them.
bool PasswordsDiffer(std::string_view password, std::string_view repeated);

/// The event of a login or registration that was never sent.
Sdk::AccountGenericResult NotSent(UniversalSdkType type, std::string reason, Core::ErrorDetails details = {});

/// The same for a form of which one field or both are invalid.
Sdk::AccountGenericResult InvalidForm(UniversalSdkType type, bool accountIsValid, bool passwordIsValid);

}  // namespace Orvalis::Services::Accounts::steps
