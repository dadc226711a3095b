/*
 * Turns the SDK's sign-in, announcements and mail into tasks that a coroutine can await in turn.
 * Sign-in joins two callbacks, one for success and one for refusal, into a single completion.
 * Reading the mail also accepts the letters that bring saplings, before their number is given out.
 */
#include "online.h"

#include "orvalis/accounts/state/sdk_events.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/launcher/sdk/orvalis_service.h"

namespace orchard {
namespace {

using namespace Orvalis;
using Services::Accounts::Sdk::AccountGenericResult;
using Services::Accounts::Sdk::SdkEvents;
using Mailbox = OrvalisSDK::OrvalisService::Mail;
using MailService::V1::ApiMailResponse;
using MailService::V1::MailErrCode;

}  // namespace

Task<std::string> SignInAsGuest() {
  // The launcher has started the SDK; this waits for that start to end.
  co_await OrvalisSDK::Instance().Init();
  // The SDK calls back only when someone is signed in; a refusal comes as a login result.
  const CompletionSource<std::string> signedIn;
  // Ignores successes, because the callback given to Login completes the task with the player's
  // id.
  const Delegate<void(const AccountGenericResult&)> onRefusal = [signedIn](const AccountGenericResult& result) {
    if (result.IsOk()) return;
    const auto& failure = result.Error();
    signedIn.SetError(std::make_exception_ptr(
        Error("The backend did not sign the guest in: " + failure.Error.ErrMsg, failure.Exception)));
  };
  // Subscribed before Login, so that a refusal during that call is heard too.
  SdkEvents::LoginResultAction() += onRefusal;
  // Declared after onRefusal, which it captures by reference, so it unsubscribes while that still
  // exists, whether the wait returns or throws.
  const ScopeExit unsubscribe([&] { SdkEvents::LoginResultAction() -= onRefusal; });
  OrvalisSDK::Instance().Login([signedIn] { signedIn.SetResult(OrvalisSDK::Instance().PlayerId()); });
  co_return co_await signedIn.GetTask();
}

Task<std::vector<std::string>> ReadTheNews() {
  std::vector<std::string> titles;
  for (const auto& notice : co_await OrvalisSDK::Instance().FetchAnnouncements()) titles.push_back(notice.Title);
  co_return titles;
}

Task<Mail> ReadTheMail() {
  // The SDK keeps the player's mail for the game, which makes it on the service's client.
  const auto service = OrvalisSDK::Instance().Service();
  // Made on the first read and kept by the service, so later reads use the same mailbox.
  if (!service->GetMail())
    service->SetMail(std::make_shared<Mailbox>(service->Core()->Client().Client().AsHttpClient()));
  const std::shared_ptr<Mailbox> mailbox = service->GetMail();
  const auto letters = (co_await mailbox->GetMailsAsync()).Mails.value_or(std::vector<ApiMailResponse>());
  Mail mail;
  std::vector<Guid> gifts;
  for (const ApiMailResponse& letter : letters) {
    if (!letter.MailBox) continue;
    mail.Titles.push_back(letter.MailBox->Title.value_or(""));
    // An accepted letter still lists its title, but its saplings are not counted again.
    if (letter.IsAccepted || !letter.MailBox->Attachments) continue;
    for (const auto& attachment : *letter.MailBox->Attachments) {
      if (attachment.Id != "sapling") continue;
      mail.Saplings += static_cast<int>(attachment.Count);
      gifts.push_back(letter.MailBox->MailBoxId);
    }
  }
  // Without gifts nothing is sent. A failure throws, so the caller never gets a count of saplings
  // that were not accepted.
  if (!gifts.empty() && (co_await mailbox->AcceptAttachmentsAsync(std::move(gifts))).ErrCode != MailErrCode::Ok) {
    throw Error("The saplings in the mail could not be taken.");
  }
  co_return mail;
}

}  // namespace orchard
