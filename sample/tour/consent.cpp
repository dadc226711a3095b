#include "orvalis/platform/device/device.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/service_core/privacy/privacy_view_manager.h"
#include "sample/tour/chapters.h"
#include "sandbox/program/stage.h"
#include "sandbox/web_view/page_view.h"

namespace Orvalis::sample {
namespace {

using sandbox::PageView;

constexpr const char* kWindow = "PrivacyPopWindow";
constexpr const char* kBody = "PrivacyPopWindow/content/Scroll View/Viewport/Content";
constexpr const char* kAgree = "PrivacyPopWindow/content/agreeButton";

bool IsLandscape() { return screen::Width() > screen::Height(); }

/// What the player reads in the host's language: a word of the first agreement's name, that name, and the page's
/// way back.
struct Words {
  const char* Link;
  const char* Page;
  const char* Back;
};

Words WordsOfThisDevice() {
  if (sandbox::WritesTraditionalChinese(device::CultureName())) return {"用戶協議", "用戶協議", "返回遊戲"};
  const std::string language = device::CultureLanguageCode();
  if (language == "zh") return {"用户协议", "用户协议", "返回游戏"};
  if (language == "vi") return {"người", "Thỏa thuận người dùng", "Quay lại trò chơi"};
  return {"Agreement", "User Agreement", "Back to the game"};
}

/// Such a player is not asked again.
bool AgreedBefore() {
  const auto consent = Services::Core::PrivacyViewManager::Instance();
  return consent->HasReady() && consent->GetLocalGrantState();
}

}  // namespace

void TourConsent(Tour& tour) {
  const Words words = WordsOfThisDevice();
  tour.Step("Open the game", [&] {
    tour.WaitFor("Form");
    tour.WaitUntil([&] { return tour.Sees(kAgree) || AgreedBefore(); }, "the consent window appears");
    // What lies dimmed behind it is the game's form; the host's own privacy window is not asked for.
    tour.Expect(!tour.Sees("PrivacyScreen"), "the host's privacy window stays closed");
  });
  if (!tour.Sees(kWindow)) return;

  const bool wasLandscape = IsLandscape();
  tour.Step("Read the user agreement", [&] {
    tour.ClickWords(kBody, words.Link);
    tour.WaitFor(PageView::kText);
    tour.ExpectText(PageView::kTitle, words.Page);
    tour.Expect(!IsLandscape(), "the agreement is shown in portrait");
  });
  tour.Step("Go back to the consent", [&] {
    tour.ClickWords(PageView::kText, words.Back);
    tour.Expect(!tour.Sees(PageView::kFrame), "the page has closed");
    tour.Expect(IsLandscape() == wasLandscape, "the screen lies as it did");
  });
  tour.Step("Agree", [&] {
    tour.Click(kAgree);
    tour.Expect(!tour.Sees(kWindow), "the consent window has closed");
    tour.Expect(tour.CanClick("Form/Nickname"), "the form is in reach");
  });
}

}  // namespace Orvalis::sample
