#pragma once

#include <string>
#include <vector>

namespace Orvalis::sandbox {

/// One agreement of a consent: its name as the texts quote it, where its page lies on the backend, and the page.
struct AgreementPage {
  std::string Name;
  std::string Path;
  std::string Html;
  /// Whether it belongs to what the player consents to.
  bool IsAuthorized = true;
};

/// What the host's privacy screens hand the game: the agreements and the wording of the consent window, in one
/// language. `Text` names the agreements as they are named here.
struct Consent {
  std::string Title;
  std::string Text;
  std::string AgreeButton;
  std::string ExitButton;
  std::string CancelButton;
  std::string DisagreeButton;
  std::string WarningTitle;
  std::string WarningDesc;
  std::string ResetAndExitButton;
  std::vector<AgreementPage> Agreements;
};

/// Two authorised agreements and one that is not, with their pages.
Consent ChineseConsent();
Consent TraditionalChineseConsent();
Consent EnglishConsent();
Consent VietnameseConsent();

}  // namespace Orvalis::sandbox
