#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"

namespace Orvalis::Utils {

class ORVALIS_API EmailUtil {
 public:
  /// Where the player can read mail sent to this address: the provider's webmail page if the build settings have one,
  /// else a web search for the domain. Safe from any thread.
  static std::string GetEmailMainUrl(std::string_view confirmEmail);
};

}  // namespace Orvalis::Utils

namespace Orvalis::Services::Accounts::Utils {
using Orvalis::Utils::EmailUtil;
}
