#include "sandbox/backend/accounts/account.h"

#include "sandbox/backend/sessions.h"

namespace Orvalis::sandbox {

// A quick digest keeps passwords out of the sandbox's files. A real backend needs a slow one.
void Account::SetPassword(const std::string& password) {
  PasswordDigest = Fingerprint(std::to_string(Uid) + ":" + password);
}

bool Account::HasPassword(const std::string& password) const {
  return PasswordDigest == Fingerprint(std::to_string(Uid) + ":" + password);
}

}  // namespace Orvalis::sandbox
