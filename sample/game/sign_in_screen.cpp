/*
 * Checks the form, then shows the greeting or a problem text. A sign-in starts from the password
 * field's submit event or from the "SignIn" message, and both take the same path. Typing in either
 * field clears the last problem, and the back press signs out only while the greeting is showing.
 */
#include "sample/game/sign_in_screen.h"

#include "orvalis/base/text/format.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/device/preferences.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "sample/game/consent.h"
#include "sample/game/words.h"

namespace Orvalis::sample {
namespace {

constexpr std::string_view kServerKey = "sample.server";
constexpr std::size_t kShortestPassword = 6;

}  // namespace

void SignInScreen::OnStart() {
  TranslateTree(Object());
  // Set after the translation, which replaces the list's options.
  server_->SetValue(preferences::GetInt(kServerKey));

  const auto clearProblem = [this](const std::string&) { problem_->SetText({}); };
  nickname_->Changed += clearProblem;
  password_->Changed += clearProblem;
  password_->Submitted += [this] { SignIn(); };
  showPassword_->Changed += [this](bool on) { password_->SetMasked(!on); };
  // This event outlives the screen.
  ui::BackPressed() += [self = Handle<SignInScreen>(this)] {
    if (self && self->welcome_->IsActive()) self->SignOut();
  };
  AskForConsent();
}

void SignInScreen::SignIn() {
  const std::string_view nickname = text::Trim(nickname_->GetText());
  if (nickname.empty()) return problem_->SetText(Translate("Please enter a nickname."));
  // Counts UTF-16 units, so a character outside the basic plane counts as two: three such emoji
  // reach the minimum of six.
  if (text::Utf16Length(password_->GetText()) < kShortestPassword) {
    return problem_->SetText(text::Format(Translate("A password has at least {0} characters."), kShortestPassword));
  }
  // Stored only once both checks have passed, so a refused attempt keeps the earlier choice.
  preferences::SetInt(kServerKey, server_->Value());
  greeting_->SetText(text::Format(Translate("{0},\nyour adventure on {1} begins."), nickname,
                                  server_->Options().at(server_->Value())));
  welcome_->SetActive(true);
}

void SignInScreen::SignOut() {
  password_->SetText({});
  welcome_->SetActive(false);
}

}  // namespace Orvalis::sample
