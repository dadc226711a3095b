/*
 * Turns an email address into a page to open: the first provider whose keyword occurs in the
 * domain and whose page is in the build settings, else a web search.
 */
#include "orvalis/common/input/email_util.h"

#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/platform/build_settings.h"

namespace Orvalis::Utils {
namespace {

struct Provider {
  /// Looked for anywhere in the domain, in exact case.
  const char* Keyword;
  /// Its entry in `BuildSettings::WebmailUrls`.
  const char* Setting = Keyword;
};

/// The first that fits wins.
constexpr Provider kProviders[] = {{"qq"},   {"163"},  {"gmail"},   {"126"},
                                   {"sina"}, {"sohu"}, {"hotmail"}, {"Outlook", "hotmail"}};

/// "mail.example" of "me@mail.example.org".
std::string_view DomainWithoutLastLabel(std::string_view email) {
  const std::size_t at = email.rfind('@');
  const std::string_view domain = at == std::string_view::npos ? email : email.substr(at + 1);
  // Without a dot `rfind` gives `npos` and `substr` keeps the whole domain, as for "me@localhost".
  // A sole leading dot would leave nothing, so ".org" is kept whole.
  const std::size_t dot = domain.rfind('.');
  return dot == 0 ? domain : domain.substr(0, dot);
}

}  // namespace

std::string EmailUtil::GetEmailMainUrl(std::string_view confirmEmail) {
  const BuildSettings& settings = BuildSettings::Current();
  const std::string_view domain = DomainWithoutLastLabel(confirmEmail);
  for (const Provider& provider : kProviders) {
    const auto url = settings.WebmailUrls.find(provider.Setting);
    // A provider without a configured page is passed over, so a later entry or the search can
    // still answer.
    if (url != settings.WebmailUrls.end() && text::Contains(domain, provider.Keyword)) return url->second;
  }
  return settings.SearchUrl + "/s?wd=" + text::PercentEncode(domain);
}

}  // namespace Orvalis::Utils
