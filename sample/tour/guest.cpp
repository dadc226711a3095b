/*
 * Plays the guest's two chapters. The first signs in, checks whether a kept session was renewed or
 * a new one made, and then reads the board; the second signs out and in again and compares the
 * player's id. Both go through `PlayAsGuest`, which needs the form in reach and leaves the board
 * open. Whether a session is kept has to be asked before that call, since signing in may change
 * the answer.
 */
#include <cmath>
#include <memory>
#include <string_view>

#include "orvalis/accounts/state/sdk_events.h"
#include "orvalis/accounts/state/state_cache.h"
#include "orvalis/base/text/format.h"
#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/launcher/sdk/orvalis_service.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "sample/game/words.h"
#include "sample/tour/chapters.h"
#include "sandbox/program/stage.h"

namespace Orvalis::sample {
namespace {

using CoreKit::Config::UniversalSdkType;
using Services::Accounts::Sdk::AccountGenericResult;
using Services::Accounts::Sdk::Cache;
using Services::Accounts::Sdk::SdkEvents;

/// Whether the session kept from the last run is a guest's, which the guest's way renews. Another account's is not
/// renewed as a guest's, and the guest signs in afresh.
bool GuestSessionStored() {
  // There may be no cached state, so `stored` is tested before its session is read.
  const auto stored = Cache::GetSdkStateCache(OrvalisSDK::Instance().Service()->Core()->Cache());
  return OrvalisSDK::Instance().Service()->Accounts()->HasSession() && stored &&
         stored->Session.LoginBy == UniversalSdkType::Guest;
}

void PlayAsGuest(Tour& tour) {
  tour.Click("Form/Ways/Guest");
  tour.WaitFor("Notices/Panel/List");
  tour.Expect(OrvalisSDK::Instance().LegalLogin(), "the SDK knows the player");
  tour.ExpectText("Notices/Panel/Player", text::Format(Translate("Guest {0}"), OrvalisSDK::Instance().PlayerId()));
}

/// Whether the row of buttons below the Buy button begins and ends where that one does.
bool FooterLinesUpWithBuy() {
  // Brings the layout up to date first, so that the bounds read below are not those of an earlier
  // one.
  ui::UpdateLayout();
  const auto bounds = [](std::string_view path) {
    return Engine::Current().Find(path)->GetComponent<ui::Rectangle>()->ScreenBounds();
  };
  const ui::Rect buy = bounds("Notices/Panel/Buy");
  const ui::Rect account = bounds("Notices/Panel/Footer/Account");
  const ui::Rect signOut = bounds("Notices/Panel/Footer/SignOut");
  // Compares the left edge of the first button and the right edge of the last with Buy's. Less
  // than half a unit of difference passes: 40.3 against 40 does, 40.5 does not.
  return std::abs(account.X - buy.X) < 0.5f && std::abs(signOut.Max().x - buy.Max().x) < 0.5f;
}

}  // namespace

void TourGuest(Tour& tour) {
  tour.Step("Play as a guest", [&] {
    AllowRealNameStart(tour);
    // A guest who did not sign out last time is let in on the session of that run.
    const bool returning = GuestSessionStored();
    const auto renewed = std::make_shared<bool>(false);
    // Registered before the click, so that the result cannot be missed. The handler writes through
    // a raw pointer, and `renewed`, handed over beside it, owns the flag.
    SdkEvents::RenewResultAction() +=
        {renewed, [flag = renewed.get()](const AccountGenericResult& result) { *flag = result.IsOk(); }};
    PlayAsGuest(tour);
    // Equality checks both ways: a kept guest session must be renewed, and without one no renewal
    // may succeed.
    tour.Expect(*renewed == returning, returning ? "the stored session is renewed" : "a new session is made");
  });
  tour.Step("Read the announcements", [&] {
    AllowRealNameStart(tour);
    const std::string notices = tour.Read("Notices/Panel/List");
    const auto at = [&](std::string_view english, std::string_view chinese, std::string_view traditional) {
      // Traditional Chinese is tested first, because its language code may be "zh" as well and
      // would pick the simplified text. Any language other than Chinese looks for the English one.
      if (sandbox::WritesTraditionalChinese(device::CultureName())) return notices.find(traditional);
      return notices.find(device::CultureLanguageCode() == "zh" ? chinese : english);
    };
    const auto welcome = at("Welcome to Moonlit Hills", "欢迎来到月下群山", "歡迎來到月下群山");
    tour.Expect(welcome != std::string::npos && at("Server upkeep", "服务器维护", "伺服器維護") > welcome,
                "the news of kind 1 comes before that of kind 2");
    tour.Expect(at("Spring festival", "春节活动", "春節活動") == std::string::npos, "tomorrow's news is not shown yet");
    tour.Expect(FooterLinesUpWithBuy(), "the board's rows of buttons share one inset");
  });
}

void TourGuestReturns(Tour& tour) {
  // Taken before the sign-out, after which nobody is signed in to compare with.
  const std::string player = OrvalisSDK::Instance().PlayerId();
  tour.Step("Sign out as a guest", [&] {
    tour.Click("Notices/Panel/Footer/SignOut");
    tour.Expect(!tour.Sees("Notices/Panel"), "the announcements have closed");
    tour.Expect(!OrvalisSDK::Instance().LegalLogin(), "nobody is signed in");
  });
  tour.Step("Come back as the same guest", [&] {
    PlayAsGuest(tour);
    tour.Expect(OrvalisSDK::Instance().PlayerId() == player, "the device keeps its guest");
  });
}

}  // namespace Orvalis::sample
