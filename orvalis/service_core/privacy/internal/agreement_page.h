#pragma once

#include <string>
#include <string_view>

namespace Orvalis::Services::Core::detail {

/// Opens an agreement in the consent manager's web view, in portrait, without the quotes around its URL. Nothing opens
/// without a web view; an empty URL is logged and left to the web view to refuse. `shown` is what the log calls it.
void OpenAgreementPage(std::string url, bool openPdns, std::string_view shown);

}  // namespace Orvalis::Services::Core::detail
