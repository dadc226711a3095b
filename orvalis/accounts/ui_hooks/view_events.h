#pragma once

#include <cstdint>

#include "orvalis/base/text/enum.h"

namespace Orvalis::Services::Accounts {

/// How the account views switch each other, on the module's `EventSystem`. `OpenChangeAccountPasswordView`,
/// `OpenLoginView` and `AddUseAccount` carry an account as one text; the others carry nothing. Either "Close" event
/// also cancels a password login.
ORVALIS_ENUM(NewUIEventEnum, std::int32_t, OpenPhoneRegisteView = 0, OpenChangeAccountPasswordView = 1,
             CloseCloudSaveView = 2, OpenLoginView = 3, CloseLoginView = 4, OpenChangeEmailView = 5, AddUseAccount = 6);

}  // namespace Orvalis::Services::Accounts
