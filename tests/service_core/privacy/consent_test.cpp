/*
 * Plays the consent flow as a player would and checks what remains of it: the text on screen, the
 * stored grant state, the callbacks and the console lines. Most tests take one path: they give the
 * manager its clients with Wire, await RunSetup, show the window, let a frame pass and then click
 * and read. Tests that need another distribution call Boot again, which ends the running game and
 * starts a new one on the same folders. The last tests leave the windows aside and look at host
 * lookups and at the downloads behind the agreement pages.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/http/network.h"
#include "orvalis/base/io/file.h"
#include "orvalis/native_bridge/hub/agent_hub.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/service_core/privacy/agreement_client.h"
#include "orvalis/service_core/privacy/internal/privacy_sum_window.h"
#include "orvalis/service_core/privacy/privacy_pop_window.h"
#include "orvalis/service_core/privacy/privacy_view_manager.h"
#include "sandbox/player/player.h"
#include "sandbox/web_view/page_view.h"
#include "tests/service_core/privacy/privacy_game.h"
#include "tests/support/snapshot.h"
#include "tests/support/test_core.h"

namespace Orvalis::Services::Core {
namespace {

using namespace std::chrono_literals;
using sandbox::PageView;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST_F(Privacy, APlayerReadsAnAgreementInPortraitAndAgrees) {
  Wire();
  EXPECT_EQ(RunSetup(), (PrivacyResult{true, "安卓原生"}));
  // Counts runs of the close callback given to Show. Agreeing hides the window without running it,
  // so the count must still be 0 at the end.
  int closed = 0;
  PrivacyPopWindow::Instance()->Show({}, 5, [&] { ++closed; });
  game->Frame();

  EXPECT_EQ(player.Read(kTitle), "用户协议与隐私保护");
  // A player who has not agreed yet is offered agree and refuse. Cancel and reset belong to the
  // window of a player who has already agreed.
  EXPECT_TRUE(player.CanClick(kAgree) && player.CanClick(kRefuse));
  EXPECT_FALSE(player.Sees(kCancel) || player.Sees(kReset));
  EXPECT_EQ(player.Read(kAgree), "同意");
  test::Snapshot("chinese");

  // The click goes to a link within the body text, and the page's text arrives some frames later,
  // so AwaitPage has to come before the reads.
  player.ClickWords(kBody, "隐私政策");
  AwaitPage();
  EXPECT_EQ(player.Read(PageView::kTitle), "隐私政策");
  EXPECT_EQ(game->Core().WebViewClient().GetWebView()->Frame(), (ui::Rect{0, 0, 720, 1280}));
  EXPECT_TRUE(game->Console().Contains("android urlhttps://api.orvalis.test/legal/zh/privacy-policy"));
  test::Snapshot("page");

  player.ClickWords(PageView::kText, "返回游戏");
  EXPECT_FALSE(player.Sees(PageView::kFrame));
  using enum ScreenOrientation;
  // Opening the page and going back make exactly three orientation requests, in this order; a
  // missing, extra or swapped request fails the match.
  EXPECT_THAT(game->Device().RequestedOrientations(), ElementsAre(Portrait, LandscapeLeft, AutoRotation));

  player.Click(kAgree);
  EXPECT_FALSE(player.Sees(kWindow));
  // GrantState reads the file itself, so this proves that the click was written to disk and not
  // merely remembered by the manager.
  EXPECT_EQ(GrantState(), "True");
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE((*game)->IsQuitRequested());
}

TEST_F(Privacy, AReturningPlayerMayCloseTheWindowOrWithdrawAndQuit) {
  std::vector<std::string> disagreements;
  CoreKit::AgentHub::Instance().Callback().onDisAgreePrivacy +=
      [&](const std::string& extra) { disagreements.push_back(extra); };
  // Agreeing through the manager before setup turns the player into a returning one without a
  // window on screen.
  Wire()->OnAgreeBtnClick();
  EXPECT_EQ(RunSetup(), (PrivacyResult{true, "安卓原生"}));
  int closed = 0;
  // Each call passes a new callback that adds to the same counter, so the count tells how many
  // close callbacks have run since the start of the test.
  const auto reopen = [&] {
    PrivacyPopWindow::Instance()->Show({}, 5, [&] { ++closed; });
    game->Frame();
  };

  reopen();
  EXPECT_FALSE(player.Sees(kAgree) || player.Sees(kRefuse));
  EXPECT_EQ(player.Read(kCancel), "关闭");
  EXPECT_EQ(player.Read(kReset), "撤回同意");
  test::Snapshot("agreed");
  player.Click(kCancel);
  EXPECT_FALSE(player.Sees(kWindow));
  EXPECT_EQ(closed, 1);

  // Staying still closes the window.
  reopen();
  player.Click(kReset);
  EXPECT_FALSE(PrivacyPopWindow::Instance().Get() == nullptr);
  // The count goes from 1 to 2 with the click on reset itself, before the player has answered the
  // dialog that follows.
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(player.Read("QV_PopWindow/title"), "撤回同意");
  EXPECT_EQ(player.Read("QV_PopWindow/content/confirmButton"), "关闭");
  test::Snapshot("withdraw");
  // The buttons are the reverse of what their paths suggest: confirmButton is labelled 关闭 and
  // keeps the consent, while cancelButton below withdraws it.
  player.Click("QV_PopWindow/content/confirmButton");
  EXPECT_EQ(GrantState(), "True");
  EXPECT_THAT(disagreements, IsEmpty());

  reopen();
  player.Click(kReset);
  player.Click("QV_PopWindow/content/cancelButton");
  // One matcher in ElementsAre asks for exactly one notification. The handler was added before the
  // first window opened, so this also shows that the earlier close and the kept consent sent none.
  EXPECT_THAT(disagreements, ElementsAre(""));
  EXPECT_EQ(GrantState(), "False");
  EXPECT_TRUE((*game)->IsQuitRequested());
}

TEST_F(Privacy, TheFirstCompletionIsTheResultThatTheGameHears) {
  Wire();
  // Setup is started but not awaited, so the refusal happens before the test reads the result.
  const Task<PrivacyResult> setup = agreements()->Setup();
  PrivacyPopWindow::Instance()->Show();
  game->Frame();
  player.Click(kRefuse);

  // The refusal does not turn the result into a failure. It shows in the stored state and in the
  // request to quit instead.
  EXPECT_EQ(game->Await(setup), (PrivacyResult{true, "安卓原生"}));
  EXPECT_EQ(GrantState(), "False");
  EXPECT_TRUE((*game)->IsQuitRequested());
}

TEST_F(Privacy, TheDistributionSwitchAndTheHostsRecordDecideTheResult) {
  constexpr const char* kOff = R"({"showPrivacyPolicy": false})";
  constexpr const char* kNoRecord = "[中台] 获取到安卓的隐私配置为空,请检查是否没有设置安卓的隐私启动Activity";
  constexpr const char* kBadRecord = "[中台] 从安卓原生解析隐私数据错误！";
  // One row pairs the distribution's rules and the host's record with what must follow. HasReady
  // decides whether the windows may open, HasRecord whether a parsed record is held; the two
  // differ when the switch is on but the record is unusable.
  struct Case {
    std::string Rules;
    std::optional<std::string> Record;  // None for a host whose call fails.
    PrivacyResult Result;
    bool HasReady;
    bool HasRecord;
    std::string Logged;
  };
  // With the switch off, the result is true but nothing becomes ready. With it on, a missing or
  // malformed record still gives a true result and a ready manager, just without a record. The
  // text [1] is valid JSON and yet counts as bad, while an object with an empty agreements list is
  // accepted.
  const Case cases[] = {
      {kOff,
       "",
       {true, "隐私V2 无法在Eidtor下的Android 平台测试，请知悉！默认通过！"},
       false,
       false,
       "ShowPrivacyPolicy"},
      {kPrivacyOn, "", {true, "安卓原生"}, true, false, kNoRecord},
      {kPrivacyOn, std::nullopt, {true, "安卓原生"}, true, false, kNoRecord},
      {kPrivacyOn, "{agreements", {true, "安卓原生"}, true, false, kBadRecord},
      {kPrivacyOn, "[1]", {true, "安卓原生"}, true, false, kBadRecord},
      {kPrivacyOn, R"({"agreements": []})", {true, "安卓原生"}, true, true, "获取到安卓的隐私配置:\n{"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.Rules + " " + row.Record.value_or("(fails)"));
    Boot(DistroWith(row.Rules));
    // A row without a record gets an empty text here, and the next line then makes the host's call
    // fail. Both kinds of absence must end in the same kNoRecord message.
    game->Channel().Edit([&](sandbox::ChannelBehaviour& channel) { channel.ProtocolsJson = row.Record.value_or(""); });
    if (!row.Record) game->Native().Activity().Fail("callGetProtocolsJson", "no privacy activity");
    game->Console().Clear();
    EXPECT_EQ(RunSetup(), row.Result);
    EXPECT_TRUE(game->Console().Contains(row.Logged));
    const auto manager = PrivacyViewManager::Instance();
    EXPECT_EQ(manager->HasReady(), row.HasReady);
    EXPECT_EQ(manager->GetAssetJObject().has_value(), row.HasRecord);
    EXPECT_FALSE(manager->Inited());

    // Cleared once more so that the reasons checked below come from these two Show calls and not
    // from the setup.
    game->Console().Clear();
    manager->ShowPrivacyPage();
    manager->ShowPopWindow();
    game->Frame();
    EXPECT_EQ(player.Sees("PrivacySumWindow"), row.HasReady);
    // Both Show calls together reach the host's own privacy screen once when the manager is ready,
    // and not at all otherwise.
    EXPECT_EQ(std::ranges::count(game->Native().Activity().CallLog(), "callShowPrivacy()"), row.HasReady ? 1 : 0);
    if (!row.HasReady) {
      EXPECT_TRUE(game->Console().Contains("ShowPrivacyPage Reason:还未获取到隐私数据!"));
      EXPECT_TRUE(game->Console().Contains("ShowPopWindow Reason:还未获取到隐私数据!"));
    }
  }
}

TEST_F(Privacy, AnUnreadableConfigurationStopsTheGameBehindADialog) {
  // This distro has neither the additionalRules nor the buildConfig that DistroWith writes, and
  // setup answers with a parse error instead of a default.
  Boot(R"({"id": "demo", "distro": {"id": "store"}})");
  EXPECT_EQ(RunSetup(), (PrivacyResult{false, "游戏配置解析错误"}));
  EXPECT_FALSE(PrivacyViewManager::Instance()->HasReady());
  EXPECT_EQ(player.Read("QV_PopWindow/title"), "错误");
  EXPECT_EQ(player.Read("QV_PopWindow/content/Text"), "游戏配置解析错误");
  player.Click("QV_PopWindow/content/confirmButton");
  EXPECT_TRUE((*game)->IsQuitRequested());

  // The other way to start lets the caller hear of it, and shows nothing.
  EXPECT_THROW(game->Await(PrivacyViewManager::Instance()->Init()), FormatError);
  // Init reports a switched-off distribution with a text of its own, which differs from the one
  // that Setup gives for the same rule in the table above.
  Boot(DistroWith(R"({"showPrivacyPolicy": false})"));
  EXPECT_EQ(game->Await(PrivacyViewManager::Instance()->Init()).extra,
            "隐私V2 在当前渠道配置已关闭！如需开启请前往中台配置面板勾选 ShowPrivacyPolicy 开关！");
}

TEST_F(Privacy, TheGrantStateIsTrueOnlyForATrueText) {
  const auto manager = PrivacyViewManager::Instance();
  EXPECT_FALSE(manager->GetLocalGrantState());  // Before the flow has started.
  RunSetup();
  const auto file = device::PersistentFolder() / "Privacy" / "grant_state.txt";
  // Letter case and surrounding white space are ignored, so " tRUE \n" counts as agreed, whereas
  // "yes" does not. The file is rewritten between reads, so the manager has to read it anew each
  // time.
  for (const auto& [content, agreed] :
       {std::pair{"True", true}, {" tRUE \n", true}, {"False", false}, {"yes", false}}) {
    io::ReplaceFile(file, std::string_view(content));
    EXPECT_EQ(manager->GetLocalGrantState(), agreed) << content;
  }
  // A missing file also means not agreed, but unlike a file that says "False" it leaves a note on
  // the console.
  std::filesystem::remove(file);
  EXPECT_FALSE(manager->GetLocalGrantState());
  EXPECT_TRUE(game->Console().Contains("未获取到隐私的缓存，可能是第一次安装或者清除了数据！"));

  EXPECT_FALSE(manager->GetCachePrivacy());
  io::ReplaceFile(file.parent_path() / "cache.txt", std::string_view(R"({"id": "old"})"));
  EXPECT_EQ(manager->GetCachePrivacy(), R"({"id": "old"})");
}

TEST_F(Privacy, WithoutAWebViewOrAnAgreementClientNothingOpens) {
  // Wire is left out on purpose: RunSetup calls the agreement client directly, so setup succeeds
  // although the manager has been given no clients.
  EXPECT_EQ(RunSetup(), (PrivacyResult{true, "安卓原生"}));
  PrivacyPopWindow::Instance()->Show();
  game->Frame();
  player.ClickWords(kBody, "用户协议");
  EXPECT_FALSE(game->Core().WebViewClient().IsShowing());
  EXPECT_TRUE(game->Console().Contains("has no web view"));

  // Nor does one that has ended.
  {
    // This client lives only until the closing brace. The manager received its plain address, yet
    // must answer null afterwards and not hand out a pointer to an ended object.
    WebViewClient ended(std::make_shared<WebviewSetting>());
    PrivacyViewManager::Instance()->SetWebClient(&ended);
  }
  game->Console().Clear();
  player.ClickWords(kBody, "用户协议");
  EXPECT_EQ(PrivacyViewManager::Instance()->GetWebviewClient(), nullptr);
  EXPECT_TRUE(game->Console().Contains("has no web view"));

  // The same path downloads fine once Wire has supplied the agreement client; without it the task
  // ends with no value.
  EXPECT_EQ(game->Await(PrivacyPopWindow::GetHTMLString(game->Backend().Agreements.UrlOf("/legal/zh/user-agreement"))),
            std::nullopt);
}

TEST_F(Privacy, WarmsUpHttpDnsForTheAgreementsHostOnlyWithAClient) {
  for (const bool hasClient : {false, true}) {
    Boot(DistroWith(kPrivacyOn, R"({"usePDns": true})"));
    if (hasClient) Wire();
    game->Console().Clear();
    RunSetup();
    game->Frames(3);
    // Counts the lookups that name the backend's host and leaves out those for other hosts. With a
    // client there must be exactly one, so a repeated warm-up fails too.
    const auto lookups = std::ranges::count_if(game->Dns().Wrapper().CallLog(), [](const std::string& call) {
      return call.find(test::TestBackend::kHost) != std::string::npos;
    });
    EXPECT_EQ(lookups, hasClient ? 1 : 0);
    EXPECT_EQ(game->Console().Contains("nothing resolves the agreements' host"), !hasClient);
  }
}

TEST_F(Privacy, OnlyTheBackendsOwnOriginHearsTheSessionToken) {
  Wire();
  game->SignIn(7);
  sandbox::Server& server = game->Server();
  // Sends port 8443 of the backend's host name to the same sandbox server. The other URL then
  // differs from the backend's origin in its port alone, and its request can still be inspected.
  http::MapHost({test::TestBackend::kHost, 8443}, {"127.0.0.1", server.Port()});
  const std::string own = game->Backend().Agreements.UrlOf("/legal/zh/user-agreement");
  const std::string other = "https://api.orvalis.test:8443/legal/zh/user-agreement";

  EXPECT_THAT(game->Await(PrivacyPopWindow::GetHTMLString(own)), testing::Optional(HasSubstr("<h1>用户协议</h1>")));
  EXPECT_THAT(server.LastRequest().Header("Authorization"), testing::Optional(testing::StartsWith("Bearer ")));
  // With neither scheme nor host, the path resolves against the backend, so it counts as the
  // backend's own origin and carries the token.
  EXPECT_TRUE(game->Await(PrivacyPopWindow::GetHTMLString("legal/zh/user-agreement")));
  EXPECT_THAT(server.LastRequest().Header("Authorization"), testing::Optional(testing::StartsWith("Bearer ")));
  // A relative URL may name a host of its own.
  for (const std::string& elsewhere : {other, std::string("//api.orvalis.test:8443/legal/zh/user-agreement")}) {
    // Both spellings lead to port 8443. The download itself works and x-distro-id still goes
    // along; only the token is held back.
    EXPECT_TRUE(game->Await(PrivacyPopWindow::GetHTMLString(elsewhere))) << elsewhere;
    EXPECT_EQ(server.LastRequest().Header("Authorization"), std::nullopt) << elsewhere;
    EXPECT_EQ(server.LastRequest().Header("x-distro-id"), "store");
  }

  // An unknown path and a host that cannot be resolved both end in an empty optional, so callers
  // need not catch an exception for them.
  EXPECT_EQ(game->Await(PrivacyPopWindow::GetHTMLString(game->Backend().Agreements.UrlOf("/legal/none"))),
            std::nullopt);
  EXPECT_EQ(game->Await(PrivacyPopWindow::GetHTMLString("https://nowhere.invalid/")), std::nullopt);
}

}  // namespace
}  // namespace Orvalis::Services::Core
