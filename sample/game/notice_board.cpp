#include "sample/game/notice_board.h"

#include "orvalis/accounts/state/sdk_events.h"
#include "orvalis/base/text/format.h"
#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/launcher/sdk/orvalis_service.h"
#include "orvalis/platform/device/console.h"
#include "sample/game/real_name.h"
#include "sample/game/words.h"

#ifndef SAMPLE_EDITION
#error "The build names the edition: packaged or patched."
#endif

namespace Orvalis::sample {
namespace {

using CoreKit::Config::UniversalSdkType;
using Services::Accounts::Sdk::AccountGenericResult;
using Services::Accounts::Sdk::SdkEvents;

constexpr std::string_view kEdition = SAMPLE_EDITION;
constexpr double kLanternPrice = 30;

std::string Listing(const std::vector<OrvalisSDK::AnnouncementData>& notices) {
  if (notices.empty()) return Translate("There is no news today.");
  std::string listing;
  for (const auto& notice : notices) {
    listing += (listing.empty() ? "" : "\n\n") + notice.Title + "\n" + notice.Payload;
  }
  return listing;
}

/// The phone number or e-mail address that the player signed in with; after a renewal, the account's own.
std::string AccountOfPlayer() {
  const auto& state = *OrvalisSDK::Instance().Service()->Accounts()->StateManager()->State;
  if (!state.View.LastLoginAccount.empty()) return state.View.LastLoginAccount;
  return state.User.Phone.value_or("").empty() ? state.User.Email.value_or("") : *state.User.Phone;
}

bool IsPasswordLogin(UniversalSdkType type) {
  return type == UniversalSdkType::Phone || type == UniversalSdkType::Email || type == UniversalSdkType::AccountName;
}

}  // namespace

void NoticeBoard::OnStart() {
  edition_->SetText(Translate(kEdition == "patched" ? "The patched game runs." : "The packaged game runs."));
  // The account page logs out without the board, and so does a second device. This event outlives the board.
  SdkEvents::LogoutAction() += [self = Handle<NoticeBoard>(this)](bool success) {
    if (self && success) self->Open(false);
  };
  // A login by phone or e-mail ends with the window's first attempt, but the window stays for another try after a
  // refusal: whichever attempt succeeds, the board comes.
  SdkEvents::LoginResultAction() += [self = Handle<NoticeBoard>(this)](const AccountGenericResult& result) {
    if (!self || !result.IsOk() || !IsPasswordLogin(result.Unwrap().SdkType)) return;
    ShowNotices(self, text::Format(Translate("Signed in as {0}"), AccountOfPlayer())).Forget();
  };
}

void NoticeBoard::PlayAsGuest() {
  OrvalisSDK::Instance().Login([self = Handle<NoticeBoard>(this)] {
    if (self) ShowNotices(self, text::Format(Translate("Guest {0}"), OrvalisSDK::Instance().PlayerId())).Forget();
  });
}

// The login window takes phone numbers and e-mail addresses alike, and registers phones.
void NoticeBoard::PlayWithAccount() {
  OrvalisSDK::Instance().Service()->Accounts()->Login(UniversalSdkType::Phone).ToTask().Forget();
}

void NoticeBoard::OpenAccount() { OrvalisSDK::Instance().ShowAccountData(); }

Task<> NoticeBoard::ShowNotices(Handle<NoticeBoard> self, std::string player) {
  std::string listing;
  try {
    listing = Listing(co_await OrvalisSDK::Instance().FetchAnnouncements());
  } catch (const std::exception& error) {
    console::Warning(std::string("The announcements cannot be read: ") + error.what());
    listing = Translate("The news cannot be read just now.");
  }
  if (!self) co_return;
  // The lanterns are the player's: another account on this device starts without any.
  const std::string owner = OrvalisSDK::Instance().PlayerId();
  if (owner != self->lanternOwner_) self->lanternCount_ = 0;
  self->lanternOwner_ = owner;
  self->player_->SetText(player);
  self->notices_->SetText(listing);
  self->lanterns_->SetText(text::Format(Translate("You have {0} lanterns."), self->lanternCount_));
  self->Open(true);
  StartRealName();
}

void NoticeBoard::BuyLantern() { Pay(Handle<NoticeBoard>(this)).Forget(); }

Task<> NoticeBoard::Pay(Handle<NoticeBoard> self) {
  const bool paid = co_await Buy(kLanternPrice);
  if (!self || !paid) co_return;
  ++self->lanternCount_;
  self->lanterns_->SetText(text::Format(Translate("You have {0} lanterns."), self->lanternCount_));
}

void NoticeBoard::SignOut() {
  OrvalisSDK::Instance().Logout();
  Open(false);
}

void NoticeBoard::Open(bool open) {
  board_->SetActive(open);
  if (form_) form_->SetActive(!open);
}

}  // namespace Orvalis::sample
