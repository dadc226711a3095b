/*
 * Checks the summary window, the consent window in both orientations, the wait for a network, and
 * the text and configuration helpers. The Summary tests run in a game with the English consent and
 * locale; those about windows open one after setup and click entries by their position in the
 * list. The PrivacyTexts tests boot no game: they call the helpers directly, with a TestEngine
 * where the device, the console or the data folder matters.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "orvalis/base/json/parse.h"
#include "orvalis/native_bridge/hub/agent_hub.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/service_core/privacy/internal/localize_manager.h"
#include "orvalis/service_core/privacy/internal/privacy_sum_window.h"
#include "orvalis/service_core/privacy/privacy_config.h"
#include "orvalis/service_core/privacy/privacy_pop_window.h"
#include "sandbox/channel/privacy_screen.h"
#include "tests/service_core/privacy/privacy_game.h"
#include "tests/support/snapshot.h"

namespace Orvalis::Services::Core {
namespace {

using namespace std::chrono_literals;
using sandbox::PageView;
using testing::Contains;

constexpr const char* kList = "PrivacySumWindow/bg/Scroll View/Viewport/Content";
const DeviceLocale kEnglish = {.Language = "English", .Culture = "en-GB", .InstalledCulture = "en-GB", .Region = "GB"};

class Summary : public Privacy {
 protected:
  // The base constructor has already booted a Chinese game, which this call replaces.
  Summary() { Boot(DistroWith(kPrivacyOn), sandbox::EnglishConsent(), kEnglish); }

  // Finds the list afresh on each call, so an index refers to the entries that are there now.
  // Entry 0 is the joined consent entry; the other agreements follow it.
  Handle<SceneObject> Entry(int index) { return (*game)->Find(kList)->Child(index); }
};

TEST_F(Summary, ListsTheConsentThenEachOtherAgreementAndOpensThem) {
  const auto manager = Wire();
  manager->SetHyperLinkColor(ui::Color::FromRgb(0xD02020));
  // Asking for the instance gives a window object but does not put it on screen; that takes a call
  // to Show.
  EXPECT_TRUE(PrivacyPopWindow::Instance());
  EXPECT_FALSE(player.Sees(kWindow));

  RunSetup();
  int closed = 0;
  manager->ShowPrivacyPage(7, [&] { ++closed; });
  game->Frame();
  EXPECT_EQ((*game)->Find("PrivacyComponent/PrivacySumWindow"), (*game)->Find("PrivacySumWindow"));
  // Two agreements share the first entry, their names joined by 和, and the remaining one gets its
  // own, so three names make two entries.
  EXPECT_EQ(player.Read(Entry(0)), "User Agreement和Privacy Policy");
  EXPECT_EQ(player.Read(Entry(1)), "Third-Party Sharing List");
  EXPECT_EQ((*game)->Find(kList)->ChildCount(), 2);
  test::Snapshot("landscape");
  game->Device().Turn(ScreenOrientation::Portrait);
  // The layout gets two frames to follow the turn before the snapshot is taken.
  game->Frames(2);
  test::Snapshot("portrait");
  game->Device().Turn(ScreenOrientation::LandscapeLeft);
  game->Frames(2);

  std::vector<std::string> disagreements;
  CoreKit::AgentHub::Instance().Callback().onDisAgreePrivacy +=
      [&](const std::string& extra) { disagreements.push_back(extra); };
  // The joined entry leads to the host's own privacy screen and not to a web page. The entry after
  // it opens its address in the web view.
  player.Click(Entry(0));
  EXPECT_THAT(game->Native().Activity().CallLog(), Contains("callShowPrivacy()"));
  EXPECT_EQ(player.Read(sandbox::PrivacyScreen::kTitle), "Terms and Privacy");
  test::Snapshot("host");
  player.Click(sandbox::PrivacyScreen::kDisagree);
  game->Frame();
  EXPECT_FALSE(player.Sees(sandbox::PrivacyScreen::kTitle));
  // Disagreeing on the host's screen has to reach the game's callback, and exactly once.
  EXPECT_EQ(disagreements.size(), 1);

  player.Click(Entry(1));
  AwaitPage();
  EXPECT_EQ(player.Read(PageView::kTitle), "Third-Party Sharing List");
  EXPECT_TRUE(game->Console().Contains("android urlhttps://api.orvalis.test/legal/en/third-parties"));
  player.Click(PageView::kClose);

  player.Click("PrivacySumWindow/bg/close");
  EXPECT_FALSE(player.Sees("PrivacySumWindow"));
  EXPECT_EQ(closed, 1);
}

TEST_F(Summary, TheConsentWindowFitsEitherOrientation) {
  Wire();
  RunSetup();
  PrivacyPopWindow::Instance()->Show();
  game->Frame();
  EXPECT_EQ(player.Read(kAgree), "Agree");
  test::Snapshot("landscape");
  game->Device().Turn(ScreenOrientation::Portrait);
  game->Frames(2);
  test::Snapshot("portrait");

  EXPECT_TRUE(player.CanClick(kRefuse));
  // Between its words a link has no area to click.
  player.ClickWords(kBody, "Policy");
  AwaitPage();
  EXPECT_EQ(player.Read(PageView::kTitle), "Privacy Policy");
}

TEST_F(Summary, JoinsTheConsentedNamesAndNeedsTheirList) {
  // Names with consent are joined and others left out, so A with X gives "A". The flag may be a
  // JSON true or the text "True". With three names, 以及 stands before the last one.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"agreements": []})", ""},
      {R"({"agreements": [{"name": "A", "isAuthorized": "True"}, {"name": "X", "isAuthorized": false}]})", "A"},
      {R"({"agreements": [{"name": "A", "isAuthorized": true}, {"name": "B", "isAuthorized": true},
                          {"name": "C", "isAuthorized": true}]})",
       "AB以及C"},
  };
  Wire();
  for (const auto& [record, entry] : cases) {
    game->Channel().Edit([&](sandbox::ChannelBehaviour& channel) { channel.ProtocolsJson = record; });
    RunSetup();
    PrivacyViewManager::Instance()->ShowPrivacyPage();
    game->Frame();
    EXPECT_EQ(player.Read(Entry(0)), entry) << record;
    player.Click("PrivacySumWindow/bg/close");
  }

  // A missing list is not the same as an empty one: the empty list above still gives an entry,
  // without text, while the missing field gives no entry and a console line that quotes the
  // record.
  game->Channel().Edit([&](sandbox::ChannelBehaviour& channel) { channel.ProtocolsJson = R"({"id": "x"})"; });
  RunSetup();
  PrivacyViewManager::Instance()->ShowPrivacyPage();
  game->Frame();
  EXPECT_FALSE(player.Sees(Entry(0)));
  EXPECT_TRUE(game->Console().Contains(R"(下发的隐私json中，不存在字段agreements的值{"id":"x"})"));
}

TEST_F(Summary, WaitsForANetworkWithinItsLimits) {
  struct Case {
    Reachability Network;
    bool Focused;
    TimeSpan Takes;
  };
  // The wait depends on network and focus: half a second with a mobile network, 10 s without one,
  // and 30 s without one while the game is out of focus.
  for (const auto& [network, focused, takes] :
       {Case{Reachability::Mobile, true, 500ms}, Case{Reachability::None, true, 10s},
        Case{Reachability::None, false, 30s}}) {
    game->Device().SetReachability(network);
    // The focus is first set to the opposite of the row's value, so that the second call is a real
    // change whatever state the previous row left.
    const auto manager = PrivacyViewManager::Instance();
    (*game)->SetFocused(!focused);
    (*game)->SetFocused(focused);
    const Task<bool> check = manager->NetworkCheck();
    // Stops 20 ms short of the limit and then covers the rest. In the first row the check must be
    // pending at 480 ms and done at 500 ms, so ending early fails as well as ending late.
    game->Advance(takes - 20ms);
    EXPECT_FALSE(check.IsDone()) << takes.TotalSeconds();
    game->Advance(20ms);
    ASSERT_TRUE(check.IsDone());
    EXPECT_EQ(check.Wait(), network != Reachability::None);
  }
  EXPECT_TRUE(game->Console().Contains("ping:"));
}

TEST(PrivacyTexts, LinksEachNameOnceTheLongestFirst) {
  // The longer name goes first although it is listed second, which leaves the bare 隐私政策 for the
  // later spot. The B inside the first link's address is not linked again. An empty name is
  // skipped, every A in "AA" gets a link, and null agreements leave the text as it was.
  const std::tuple<const char*, const char*, std::string> cases[] = {
      {"读《隐私政策》与隐私政策", R"([{"name": "隐私政策", "url": "p"}, {"name": "《隐私政策》", "url": "q"}])",
       R"(读<a href="q">《隐私政策》</a>与<a href="p">隐私政策</a>)"},
      {"A or B", R"([{"name": "A", "url": "https://a.test/B"}, {"name": "B", "url": "/B"}])",
       R"(<a href="https://a.test/B">A</a> or <a href="/B">B</a>)"},
      {"AA", R"([{"name": "", "url": "x"}, {"name": "A", "url": "a"}])", R"(<a href="a">A</a><a href="a">A</a>)"},
      {"none", "null", "none"},
  };
  for (const auto& [text, agreements, marked] : cases) {
    EXPECT_EQ(PrivacyPopWindow::ParseTextToHyperLinkText(text, json::Parse(agreements)), marked) << text;
  }
}

TEST(PrivacyTexts, SpeakTheDevicesLanguageOrElseEnglish) {
  test::TestEngine engine;
  // French has no texts here, so id 1 falls back to English. Id 9 does not exist and gives an
  // empty text even for a known language.
  const std::tuple<const char*, std::int32_t, const char*> cases[] = {
      {"zh-CN", 4, "退出"},
      {"en-US", 4, "Exit"},
      {"vi-VN", 12, "Quá thời gian khi lấy cấu hình riêng tư, Mã Lỗi:"},
      {"fr-FR", 1, "Network Error！"},
      {"zh-CN", 9, ""},
  };
  for (const auto& [culture, id, text] : cases) {
    // The culture changes between lookups, so the language must be taken from the device at each
    // lookup and not fixed at the first.
    engine.Device().Edit([&](sandbox::DeviceFacts& facts) { facts.Locale.Culture = culture; });
    EXPECT_EQ(LocalizeManager::Instance().GetLocalTextById(id), text) << culture << " " << id;
  }
  EXPECT_TRUE(engine.Console().Contains("字体 ID:1language:fr版本不存在！已使用默认语言en"));
  EXPECT_TRUE(engine.Console().Contains("字体ID9不存在！"));
}

TEST(PrivacyTexts, AGameMayAuthorAConfigurationOfItsOwn) {
  test::TestEngine engine;
  assets::AddResourceRoot(engine.DataFolder());
  // Nothing is found before the file exists. The lookup after it is written must succeed, so the
  // first miss may not be remembered.
  EXPECT_FALSE(PrivacyConfig::GetConfig());
  io::ReplaceFile(engine.DataFolder() / "PrivacyConfig.asset.json",
                  std::string_view(R"({"$type": "PrivacyConfig", "privacyDistroId": "store", "gameId": "demo"})"));
  const auto config = PrivacyConfig::GetConfig();
  ASSERT_TRUE(config);
  EXPECT_EQ(config->PrivacyDistroId, "store");
  EXPECT_EQ(config->PrivacyGateWay, "");
}

}  // namespace
}  // namespace Orvalis::Services::Core
