#pragma once

namespace Orvalis::Services::Accounts::Sdk::UI {

/// Makes the view kit's components known to templates and installs the login window and its views as the runtime's
/// `AccountViews`. The host calls it once per runtime, before the account bootstrap.
void RegisterAccountViews();

}  // namespace Orvalis::Services::Accounts::Sdk::UI
