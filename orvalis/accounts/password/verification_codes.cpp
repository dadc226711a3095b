/*
 * Sends verification codes by SMS or e-mail, and has the SMS ones checked. Both senders go through
 * `RequestCode`, so they share one tag and with it one waiting time: a code sent by e-mail also
 * holds up the next SMS. Malformed input is refused before a dialog, the click limit or the server
 * comes into play.
 */
#include <functional>
#include <string>
#include <utility>

#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/password/internal/phrases.h"
#include "orvalis/accounts/password/internal/steps.h"
#include "orvalis/base/text/format.h"
#include "orvalis/common/input/frequent_check_util.h"

namespace Orvalis::Services::Accounts {
namespace {

using namespace steps;
using Utils::CommonUiUtil;
using Utils::FrequentCheckUtil;
using Utils::RegexUtil;

Task<bool> ConfirmNumber(const std::string& phoneNumber) {
  // Copies of `answer` share one result, so a button can still complete the task after this
  // function has returned. Until one is pressed, `SendSmsCode` stays suspended.
  const CompletionSource<bool> answer;
  CommonUiUtil::ShowDialogWindow(Service().ShowLoadingCloudSaveParent(), phrases::kConfirmPhone.Text(),
                                 text::Format(phrases::kCodeGoesTo.Text(), phoneNumber),
                                 {phrases::kConfirm.Text(), [answer] { answer.SetResult(true); }},
                                 {phrases::kCancel.Text(), [answer] { answer.SetResult(false); }});
  return answer.GetTask();
}

// A draw of 250 gives 1.25 seconds, and 999 gives 1.999. The cast comes before the division,
// because whole numbers would round the fraction down to 0.
float OneToTwoSeconds() { return 1 + static_cast<float>(Runtime::Current().RandomBelow(1000)) / 1000; }

/// Sends one code per minute, and starts the countdown to the next.
Task<Outcome> RequestCode(std::function<Task<Outcome>()> send) {
  // `Service()` has to come before the check, since the service's constructor is what configures
  // the tag.
  const Owner parent = Service().ShowLoadingCloudSaveParent();
  if (FrequentCheckUtil::CheckFrequent(PasswordAuthService::kSendCodeTag).Locked) {
    // Not for the tag's freeze time, which would lock the player out of the form for a minute.
    CommonUiUtil::ShowLoadingWindow(parent, OneToTwoSeconds());
    co_return {false, phrases::kTooOften.Text()};
  }
  Outcome outcome = co_await WhileLoading(parent, kRequestSeconds, std::move(send));
  if (outcome.Ok) CommonUiUtil::SetWaitSmsText(FrequentCheckUtil::GetFreezeTime(PasswordAuthService::kSendCodeTag));
  co_return outcome;
}

}  // namespace

Task<Outcome> AccountSdkController::SendSmsCode(std::string phoneNumber) {
  if (!RegexUtil::IsPhoneNumber(phoneNumber)) co_return Refuse(phrases::kPhoneInvalid);
  // Asked before `RequestCode`, so that cancelling doesn't use up the minute.
  if (!co_await ConfirmNumber(phoneNumber)) co_return Refuse(phrases::kSendingCancelled);
  co_return Toasted(co_await RequestCode([=] { return Service().SendSmsCode(phoneNumber); }));
}

Task<Outcome> AccountSdkController::SendEmailCode(std::string email) {
  if (!RegexUtil::IsEmail(email)) co_return Refuse(phrases::kCodeEmailInvalid);
  Outcome outcome = co_await RequestCode([=] { return Service().SendEmailVerificationCode(email); });
  if (outcome.Ok) Toast(phrases::kMailSent.Text());
  co_return Toasted(std::move(outcome));
}

Task<Outcome> AccountSdkController::VerifySmsCode(std::string phoneNumber, std::string smsCode) {
  if (!RegexUtil::IsPhoneNumber(phoneNumber)) co_return Refuse(phrases::kPhoneInvalid);
  if (!RegexUtil::IsSixNumber(smsCode)) co_return Refuse(phrases::kCodeNotSixDigits);
  if (IsThrottled(PasswordAuthService::kVerifyCodeTag, ShowLoadingCloudSaveParent())) {
    co_return Refuse(phrases::kTooOften);
  }
  co_return Toasted(co_await Service().VerifySmsCode(phoneNumber, smsCode));
}

}  // namespace Orvalis::Services::Accounts
