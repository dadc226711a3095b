#pragma once

#include "orvalis/service_clients/pipeline/client_rules.h"

namespace Orvalis::Services::UserAuthService {

/// What the user-auth and user-profile clients share: 64-bit numbers written as strings, a log line per response, and
/// no call over plain HTTP, since they carry passwords, codes and tokens.
ClientRules AccountRules();

}  // namespace Orvalis::Services::UserAuthService
