#include "sample/game/notice_board.h"

#include "orvalis/base/text/format.h"
#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/platform/device/console.h"
#include "sample/game/real_name.h"
#include "sample/game/words.h"

#ifndef SAMPLE_EDITION
#error "The build names the edition: packaged or patched."
#endif

namespace Orvalis::sample {
namespace {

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

}  // namespace

void NoticeBoard::OnStart() {
  edition_->SetText(Translate(kEdition == "patched" ? "The patched game runs." : "The packaged game runs."));
}

void NoticeBoard::PlayAsGuest() {
  OrvalisSDK::Instance().Login([self = Handle<NoticeBoard>(this)] {
    if (self) ShowNotices(self).Forget();
  });
}

Task<> NoticeBoard::ShowNotices(Handle<NoticeBoard> self) {
  std::string listing;
  try {
    listing = Listing(co_await OrvalisSDK::Instance().FetchAnnouncements());
  } catch (const std::exception& error) {
    console::Warning(std::string("The announcements cannot be read: ") + error.what());
    listing = Translate("The news cannot be read just now.");
  }
  if (!self) co_return;
  self->player_->SetText(text::Format(Translate("Guest {0}"), OrvalisSDK::Instance().PlayerId()));
  self->notices_->SetText(listing);
  self->lanterns_->SetText(text::Format(Translate("You have {0} lanterns."), self->lanternCount_));
  self->board_->SetActive(true);
  StartRealName();
}

void NoticeBoard::BuyLantern() { Pay(Handle<NoticeBoard>(this)).Forget(); }

Task<> NoticeBoard::Pay(Handle<NoticeBoard> self) {
  const bool paid = co_await Buy(kLanternPrice);
  if (!self || !paid) co_return;
  ++self->lanternCount_;
  self->lanterns_->SetText(text::Format(Translate("You have {0} lanterns."), self->lanternCount_));
}

void NoticeBoard::LeaveAsGuest() {
  OrvalisSDK::Instance().Logout();
  board_->SetActive(false);
}

}  // namespace Orvalis::sample
