#include "orvalis/service_core/web_view/web_view_client.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvalis/platform/ui/layout/canvas.h"
#include "sandbox/player/player.h"
#include "sandbox/web_view/page_view.h"
#include "sandbox/web_view/web_views.h"
#include "tests/support/snapshot.h"
#include "tests/support/test_backend.h"
#include "tests/support/test_bridge.h"

namespace Orvalis::Services::Core {
namespace {

using namespace std::chrono_literals;
using sandbox::PageView;
using sandbox::Reply;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;

constexpr const char* kTerms = "https://api.orvalis.test/terms";
constexpr const char* kChineseTerms = "https://api.orvalis.test/zh/terms";

constexpr const char* kTermsPage = R"(<!DOCTYPE html><title>Terms of Service</title><h1>Welcome, traveller</h1>
<p>These terms say what you may expect of the game, and what we expect of you. They are also there
<a href="zh/terms">in Chinese</a>.</p><h2>Your account</h2>
<ul><li>Keep your password to yourself.<li>Names such as &lt;b&gt; are <b>not</b> allowed.</ul>
<p><a href="orvalis://accept?version=2&amp;by=a%20b">I accept</a> &middot; <a href="orvalis://close">Back</a></p>)";

constexpr const char* kChineseTermsPage = R"(<title>用户协议</title><h1>欢迎使用本游戏</h1>
<p>请您在使用前仔细阅读本协议。本协议说明了您在使用游戏服务时享有的权利和应当承担的义务，以及我们如何保护您的个人信息。</p>
<h2>一、账号</h2><ul><li>请妥善保管您的密码。<li>未成年人应在监护人的陪同下阅读。</ul><p><a href="orvalis://close">返回游戏</a></p>)";

class WebView : public ::testing::Test {
 protected:
  WebView() {
    backend.Server().On("/terms", Reply::Text(kTermsPage));
    backend.Server().On("/zh/terms", Reply::Text(kChineseTermsPage));
    WebViewClient::SetGameOrientationAndSize(GameOrientation::LandscapeAuto, 1280, 720);
    client.OnPageLoadFinish += [this](auto&, int status, const std::string& url) { loads.emplace_back(status, url); };
    client.OnJSMessageReceived += [this](auto&, const JSMessage& message) { messages.push_back(message); };
    client.OnReleased += [this](auto&) { ++releases; };
  }

  void AwaitPage() {
    engine.RunUntil([&] { return player.Sees(PageView::kText); });
  }

  void Open(const std::string& url, const std::optional<OverrideWebviewSetting>& overrides = {}) {
    ASSERT_TRUE(client.ShowOrCreateWebview(url, overrides));
    AwaitPage();
  }

  /// The view reads most settings only when it is created.
  void Reconfigure(WebviewSetting changed) {
    client.Close();
    *setting = std::move(changed);
    engine.Console().Clear();
    client.Close();
  }

  std::ptrdiff_t CountLines(std::string_view part) {
    return std::ranges::count_if(engine.Console().Lines(), [&](auto& line) { return line.find(part) != line.npos; });
  }

  test::TestBridge engine;
  test::TestBackend backend{engine};
  sandbox::Player player{[this] { engine.Frame(); }};
  sandbox::WebViews& views = sandbox::WebViews::Current();
  std::shared_ptr<WebviewSetting> setting = std::make_shared<WebviewSetting>(WebviewSetting{.UserAgent = " Game/2"});
  WebViewClient client{setting};
  std::vector<std::pair<int, std::string>> loads;
  std::vector<JSMessage> messages;
  int releases = 0;
};

TEST_F(WebView, ShowsAPageInPortraitAndRestoresLandscapeWhenThePlayerCloses) {
  engine->LoadScene("next");
  EXPECT_FALSE(player.Sees(PageView::kFrame));
  Open(kTerms, {{.OpenPdns = false, .WebviewOrientation = WebviewOrientation::Portrait}});

  EXPECT_EQ(client.GetWebView()->Object().Path(), "AgentHub/WebviewProxy");
  EXPECT_EQ(client.GetWebView()->Frame(), (ui::Rect{0, 0, 720, 1280}));
  EXPECT_EQ(backend.Server().LastRequest().Header("User-Agent"), "OrvalisSandbox/1.0 Game/2");
  EXPECT_FALSE(views.UsesPublicDns);
  EXPECT_EQ(player.Read(PageView::kTitle), "Terms of Service");
  EXPECT_THAT(player.Read(PageView::kText), HasSubstr("Names such as <b> are not allowed."));
  EXPECT_TRUE(
      engine.Console().Contains("[MT] WebviewProxy NeedChangeOrientation: True from LandscapeAuto to  Portrait"));
  test::Snapshot("english");

  player.ClickWords(PageView::kText, "in Chinese");
  AwaitPage();
  EXPECT_THAT(loads, ElementsAre(Pair(200, kTerms), Pair(200, kChineseTerms)));
  test::Snapshot("chinese");

  player.Click(PageView::kClose);
  EXPECT_FALSE(player.Sees(PageView::kFrame));
  EXPECT_FALSE(client.GetWebView());
  EXPECT_EQ(releases, 1);
  using enum ScreenOrientation;
  EXPECT_THAT(engine.Device().RequestedOrientations(), ElementsAre(Portrait, LandscapeLeft, AutoRotation));
}

TEST_F(WebView, APageCountsAsShowingUntilItIsReleased) {
  EXPECT_FALSE(client.ShowOrCreateWebview(""));
  Open(kTerms);
  test::Snapshot("english");
  EXPECT_TRUE(client.Hide());
  EXPECT_FALSE(player.Sees(PageView::kFrame));
  EXPECT_FALSE(client.ShowOrCreateWebview(kChineseTerms));
  client.Show();
  EXPECT_TRUE(player.Sees(PageView::kText));
  EXPECT_FALSE(player.Sees(PageView::kClose));
  EXPECT_EQ(CountLines("Webview Is Already Open"), 2);

  client.Close();
  EXPECT_EQ(client.CurrentUrl(), "");
  Open(kChineseTerms);
  test::Snapshot("chinese");
  EXPECT_THAT(views.RequestedUrls, ElementsAre(kTerms, kChineseTerms));
}

TEST_F(WebView, TheLastVetoHandlerDecidesAndCloseAsksNone) {
  bool mayClose = false;
  int asked = 0;
  client.OnWebviewShouldClose += [&](auto&) { return ++asked, !mayClose; };
  client.OnWebviewShouldClose += [&](auto&) { return mayClose; };
  client.Show();
  player.Click(PageView::kClose);
  EXPECT_TRUE(client.IsShowing());
  EXPECT_EQ(releases, 0);

  mayClose = true;
  player.Press(ui::Key::Back);
  EXPECT_FALSE(client.IsShowing());

  client.Show();
  EXPECT_FALSE(client.Hide());
  client.EvaluateJavaScript("1");
  client.CleanCache();
  client.SetPauseUpdateFrame(true);
  EXPECT_EQ(CountLines("Webview is null"), 5);
  EXPECT_FALSE(client.IsShowing());

  client.Close();
  EXPECT_TRUE(engine.Console().Contains("Call Close API ,But Has Auto Release By "));
  EXPECT_EQ(releases, 1);
  Open(kTerms);
  client.Close();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(releases, 2);
}

TEST_F(WebView, HandlersMayCloseTheViewAndOpenTheNextPage) {
  const auto replacePage = [](WebViewClient& web) {
    web.Close();
    return web.ShowOrCreateWebview(kTerms);
  };
  client.OnJSMessageReceived += [&](WebViewClient& web, auto&) { replacePage(web); };
  client.OnWebviewShouldClose += replacePage;
  Open(kChineseTerms);

  player.ClickWords(PageView::kText, "返回游戏");
  AwaitPage();
  player.Click(PageView::kClose);
  AwaitPage();
  EXPECT_EQ(client.CurrentUrl(), kTerms);
  EXPECT_EQ(releases, 2);
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());
}

TEST_F(WebView, AFailedCreationDoesNotBlockLaterPages) {
  Open(kTerms);
  player.Click(PageView::kClose);
  views.IsUnavailable = true;
  EXPECT_THROW(client.ShowOrCreateWebview(kTerms), NotSupportedError);
  views.IsUnavailable = false;
  Open(kTerms);
}

TEST_F(WebView, DeliversMessagesAndDeciphersTheProtectedArgument) {
  Open(kTerms);
  player.ClickWords(PageView::kText, "I accept");
  const auto page = client.GetWebView().As<PageView>();
  // From `openssl enc -aes-128-ecb` with the tests' key.
  page->Navigate("orvalis://gift?data=forged&promote_custom_data=ABAGSjoZ-kwNgm66gHxtDHfefYLup-bFWOjO8cRZ1G8");
  page->Navigate("orvalis://gift?data=forged&promote_custom_data=AAAA");

  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].RawMessage, "orvalis://accept?version=2&by=a%20b");
  EXPECT_EQ(messages[0].Path, "accept");
  EXPECT_THAT(messages[0].Args, ElementsAre(Pair("version", "2"), Pair("by", "a b")));
  EXPECT_EQ(messages[1].Args.at("data"), R"({"code":"春天"})");
  EXPECT_FALSE(messages[2].Args.contains("data"));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("does not decipher")));
  EXPECT_EQ(client.CurrentUrl(), kTerms);
}

TEST_F(WebView, ReportsWhereALoadEndedAndHow) {
  std::vector<int> errors;
  client.OnPageLoadError += [&](auto&, int code, auto&) { errors.push_back(code); };
  const sandbox::Server& server = backend.Server();
  backend.Server().On("/moved", Reply::Redirect("/terms"));
  backend.Server().On("/slow", Reply::Text("late").With(sandbox::Fault::StallMidBody));
  backend.Server().On("/cut", Reply::Text("half a page").With(sandbox::Fault::CutMidBody));

  client.ShowOrCreateWebview("https://api.orvalis.test/slow");
  ASSERT_TRUE(server.WaitForRequests(1, "/slow"));
  EXPECT_TRUE(player.Sees(PageView::kSpinner));
  test::Snapshot("loading");
  for (const char* url : {"https://api.orvalis.test/moved", "https://api.orvalis.test/none", "no address",
                          "https://api.orvalis.test/cut"}) {
    client.Load(url);
    AwaitPage();
  }
  EXPECT_THAT(loads, ElementsAre(Pair(200, kTerms), Pair(404, "https://api.orvalis.test/none")));
  EXPECT_THAT(errors, ElementsAre(PageView::kBadAddress, PageView::kUnreachable));
  EXPECT_EQ(client.CurrentUrl(), "");
  test::Snapshot("failed");
}

TEST_F(WebView, LoadsHtmlUnseenRunsScriptsAndFadesIn) {
  client.LoadHTMLString("<p>Hello</p>", kTerms);
  engine.RunUntil([&] { return !loads.empty(); });
  EXPECT_FALSE(player.Sees(PageView::kFrame));

  std::vector<JSEvaluateResult> results;
  const auto keep = [&](auto&, const JSEvaluateResult& result) { results.push_back(result); };
  client.EvaluateJavaScript("one()", keep);
  views.ScriptAnswer = {"-1", "no such function"};
  client.EvaluateJavaScript("two()", keep);
  client.EvaluateJavaScript("three()");
  engine.Frame();
  using ::testing::FieldsAre;
  EXPECT_THAT(results, ElementsAre(FieldsAre(true, "0", ""), FieldsAre(false, "-1", "no such function")));
  EXPECT_THAT(views.Scripts, Contains(sandbox::RecordedScript{kTerms, "three()"}));

  client.Show({{.IsFade = true, .IsShowToolBar = false}});
  const auto group = engine->Find("WebView")->GetComponent<ui::CanvasGroup>();
  engine.Advance(200ms);
  EXPECT_NEAR(group->Alpha(), 0.5, 0.06);
  engine.Advance(220ms);
  EXPECT_EQ(group->Alpha(), 1);
  EXPECT_EQ(player.Read(PageView::kText), "Hello");
  EXPECT_FALSE(player.Sees(PageView::kClose));
}

TEST_F(WebView, FollowsTheScreenOnceItHasTurnedAndUntilTheRelease) {
  std::vector<ScreenOrientation> turns;
  client.OnOrientationChangedEvent += [&](auto&, ScreenOrientation now) { turns.push_back(now); };
  Open(kTerms);
  engine.Advance(2s);
  EXPECT_EQ(CountLines("Execute UpdateFrame"), 0);

  client.SetPauseUpdateFrame(true);
  engine.Device().Turn(ScreenOrientation::Portrait);
  engine.Advance(520ms);
  EXPECT_EQ(client.GetWebView()->Frame(), (ui::Rect{0, 0, 1280, 720}));
  client.SetPauseUpdateFrame(false);
  engine.Advance(1040ms);
  EXPECT_EQ(client.GetWebView()->Frame(), (ui::Rect{0, 0, 720, 1280}));
  EXPECT_THAT(turns, ElementsAre(ScreenOrientation::Portrait));

  client.Close();
  engine.Advance(2s);
  EXPECT_EQ(CountLines("Detect has Change Orientation Execute UpdateFrame"), 3);
}

TEST_F(WebView, OutsideFullScreenItLiesAtItsFrameOrFollowsARectangle) {
  const auto onScreen = [&] { return engine->Find(PageView::kFrame)->GetComponent<ui::Rectangle>()->ScreenBounds(); };
  const auto isAt = [](float x, float y, float width, float height) {
    const auto near = [](float value) { return ::testing::FloatNear(value, 0.01f); };
    return ::testing::FieldsAre(near(x), near(y), near(width), near(height));
  };
  Reconfigure({.IsFullScreen = false});
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("ToolBar Only Show"), HasSubstr("invisible")));
  const auto requestsBefore = engine.Device().RequestedOrientations();

  Reconfigure({.IsFullScreen = false, .IsShowToolBar = false, .Frame = {100, 20, 600, 400}});
  Open(kTerms, {{.WebviewOrientation = WebviewOrientation::Portrait}});
  EXPECT_THAT(onScreen(), isAt(100, 300, 600, 400));
  EXPECT_FALSE(player.Sees(PageView::kClose));
  test::Snapshot();

  const auto canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<ui::Canvas>();
  const auto slot = SceneObject::Create("Slot", canvas)->AddComponent<ui::Rectangle>();
  Reconfigure({.IsFullScreen = false, .IsShowToolBar = false, .ReferenceRect = slot});
  client.Show();
  EXPECT_THAT(onScreen(), isAt(590, 310, 100, 100));
  slot->SetAnchoredPosition({10, 200});
  client.UpdateFrame();
  EXPECT_THAT(onScreen(), isAt(600, 510, 100, 100));
  EXPECT_EQ(engine.Device().RequestedOrientations(), requestsBefore);
}

TEST_F(WebView, AnswersQuestionsAboutOrientationsAndUserAgents) {
  EXPECT_TRUE(WebViewClient::IsTheSameOrientatio(ScreenOrientation::AutoRotation, GameOrientation::LandscapeLeft));
  EXPECT_TRUE(WebViewClient::IsTheSameOrientatio(ScreenOrientation::PortraitUpsideDown, GameOrientation::PortraitAuto));
  EXPECT_FALSE(WebViewClient::IsTheSameOrientatio(ScreenOrientation::LandscapeRight, GameOrientation::Portrait));

  EXPECT_EQ(WebViewClient::GetChromeBigVersionByUA("Engine/5 Chrome/120.0.6099.144 Mobile"), 120);
  EXPECT_EQ(WebViewClient::GetChromeVersionByUA("Engine/5 Chrome/120.0.6099.144 Mobile"), "120.0.6099.144");
  EXPECT_EQ(WebViewClient::GetChromeBigVersionByUA("Chrome/99999999999"), 0);
  EXPECT_EQ(WebViewClient::GetChromeVersionByUA("Chrome/120"), "");

  WebViewClient::ClearCookies();
  client.CleanCache();
  EXPECT_EQ(views.CookieClearings, 1);
  EXPECT_EQ(views.CacheClearings, 1);

  WebViewClient::SetWebviewLogState(false, 3);
  engine.Console().Clear();
  client.Close();
  EXPECT_THAT(engine.Console().Lines(), IsEmpty());
  EXPECT_EQ(views.LogLevel, 99);
}

}  // namespace
}  // namespace Orvalis::Services::Core
