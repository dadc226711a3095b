#include "sandbox/player/player.h"
#include "sandbox/web_view/page_view.h"
#include "sandbox/web_view/web_views.h"
#include "tests/accounts/sdk/account_fixture.h"

namespace Orvalis::Services::Accounts::test {
namespace {

using sandbox::PageView;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kSite = "https://account.orvalis.test";

struct BindEvent {
  std::string Kind;
  std::string State;
  std::optional<std::string> Extra;

  bool operator==(const BindEvent&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const BindEvent& event) {
    return out << event.Kind << " " << event.State << " " << event.Extra.value_or("null");
  }
};

std::string CookieScript(const std::string& value) {
  const std::string set = "document.cookie = 'session=" + value + "; path=/';";
  return "!document ? window.onload = function() { " + set + " } : " + set;
}

class AccountPagesTest : public AccountsTest {
 protected:
  explicit AccountPagesTest(BuildSettings settings = Orvalis::test::TestSettings())
      : AccountsTest(kAccountsDistro, std::move(settings)) {
    Core::WebViewClient::SetGameOrientationAndSize(Core::GameOrientation::LandscapeAuto, 1280, 720);
    Sdk::SdkEvents::OnBindPhone() = [this](const std::string& state, const std::optional<std::string>& extra) {
      bound.push_back({"phone", state, extra});
    };
    Sdk::SdkEvents::OnBindEmail() = [this](const std::string& state, const std::optional<std::string>& extra) {
      bound.push_back({"email", state, extra});
    };
    core.Server().On("/news", sandbox::Reply::Text("<title>News</title><p>A new season begins.</p>"));
    const LoginGenericResult login = Await(sdk->Login());
    if (!login.IsOk()) ADD_FAILURE() << login.Error().Description;
    events.clear();
  }

  void AwaitPage() {
    core.AdvanceUntil([&] { return player.Sees(PageView::kText); });
  }

  Core::WebViewClient& Client() { return core.Core().WebViewClient(); }
  Handle<PageView> Page() { return Client().GetWebView().As<PageView>(); }

  /// Opens a page of the game's own.
  void OpenNews() {
    ASSERT_TRUE(Client().ShowOrCreateWebview("https://api.orvalis.test/news"));
    AwaitPage();
  }

  sandbox::Player player{[this] { core.Frame(); }};
  sandbox::WebViews& webViews = sandbox::WebViews::Current();
  std::vector<BindEvent> bound;
};

TEST_F(AccountPagesTest, BindsAnAddressWithTheSessionCookieAndTellsTheGameOnce) {
  core.Backend().AccountPages.Enter({.Email = "ann@example.com"});
  const std::string token = core.Core().Context().Token();

  sdk->BindEmail();
  AwaitPage();
  EXPECT_EQ(webViews.RequestedUrls.back(), std::string(kSite) + "/loading?redirectTo=/bind-email?distroId=store");
  ASSERT_EQ(webViews.Scripts.size(), 1u);
  EXPECT_EQ(webViews.Scripts[0].Url, std::string(kSite) + "/bind-email?distroId=store");
  EXPECT_EQ(webViews.Scripts[0].Text, CookieScript(token));

  player.ClickWords(PageView::kText, "Confirm");
  EXPECT_THAT(bound, ElementsAre(BindEvent{"email", "0", R"({"email":"ann@example.com"})"}));
  EXPECT_EQ(State().User.Email, "ann@example.com");

  player.ClickWords(PageView::kText, "Sign in again");
  EXPECT_EQ(webViews.Scripts.size(), 2u);
  player.Click(PageView::kClose);
  EXPECT_EQ(bound.size(), 1u);
}

TEST_F(AccountPagesTest, APageThatOpensAfterwardsGetsNoSessionAndIsNotObeyed) {
  sdk->LogOff();
  AwaitPage();
  player.Click(PageView::kClose);
  sdk->BindPhone();
  AwaitPage();
  player.Click(PageView::kClose);
  const std::size_t scripts = webViews.Scripts.size();

  OpenNews();
  Page()->Navigate("orvalis://refresh-token");
  Page()->Navigate("orvalis://logoff-finished");
  Page()->Navigate("orvalis://send-message?action-name=bind-phone-success&data=e30");

  EXPECT_EQ(webViews.Scripts.size(), scripts);
  EXPECT_EQ(State().Status, Sdk::LoginStatus::LoggedIn);
  EXPECT_THAT(bound, ElementsAre(BindEvent{"phone", "2", "Cancel"}));
}

TEST_F(AccountPagesTest, ALinkAwayFromTheSiteTakesTheSessionAlongNoFurther) {
  sdk->BindPhone();
  AwaitPage();
  Page()->Navigate("https://api.orvalis.test/news");
  AwaitPage();
  Page()->Navigate("orvalis://refresh-token");
  Page()->Navigate("orvalis://send-message?action-name=bind-phone-success&data=e30");

  EXPECT_EQ(webViews.Scripts.size(), 1u);
  EXPECT_THAT(bound, IsEmpty());
}

TEST_F(AccountPagesTest, DeletingTheAccountLogsOut) {
  sdk->LogOff();
  AwaitPage();
  EXPECT_EQ(webViews.Scripts.back().Url, std::string(kSite) + "/new-logoff-account?distroId=store");

  player.ClickWords(PageView::kText, "Delete my account");

  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  EXPECT_THAT(events, ElementsAre("logout"));
  EXPECT_EQ(AccountSdk::GetLogOffURL(), std::string(kSite) + "/logoff-account");
}

TEST_F(AccountPagesTest, EachWayOfClosingABindPageRaisesOneEvent) {
  // The page's own "close" releases the view without asking it.
  const std::size_t handlers = Client().OnJSMessageReceived.Count() + Client().OnPageLoadFinish.Count() +
                               Client().OnWebviewShouldClose.Count() + Client().OnReleased.Count();
  sdk->BindPhone();
  AwaitPage();
  Page()->Navigate("orvalis://close");
  core.Frames(2);
  EXPECT_EQ(Client().OnJSMessageReceived.Count() + Client().OnPageLoadFinish.Count() +
                Client().OnWebviewShouldClose.Count() + Client().OnReleased.Count(),
            handlers);

  core.Backend().AccountPages.Enter({.Refused = true});
  sdk->BindPhone();
  AwaitPage();
  player.ClickWords(PageView::kText, "Confirm");
  EXPECT_EQ(bound.size(), 1u);
  player.Click(PageView::kClose);

  EXPECT_THAT(bound,
              ElementsAre(BindEvent{"phone", "2", "Cancel"}, BindEvent{"phone", "1", R"({"reason":"already taken"})"}));
}

TEST_F(AccountPagesTest, APageThatCannotOpenIsGivenNothing) {
  OpenNews();
  sdk->BindEmail();
  player.Click(PageView::kClose);

  EXPECT_THAT(webViews.Scripts, IsEmpty());
  EXPECT_THAT(bound, IsEmpty());
}

TEST_F(AccountPagesTest, EscapesWhatCouldBreakOutOfTheCookieOrTheAddress) {
  core.Core().Context().SetToken("a'b;c d");
  core.Core().Context().SetDistroId("st&re");

  sdk->BindPhone();
  AwaitPage();

  EXPECT_EQ(webViews.RequestedUrls.back(), std::string(kSite) + "/loading?redirectTo=/bind-phone?distroId=st%26re");
  EXPECT_EQ(webViews.Scripts.back().Text, CookieScript("a%27b%3Bc%20d"));
}

/// A build whose account site is reached over plain HTTP, and one that allows that.
BuildSettings ClearSite(bool allowed) {
  BuildSettings settings = Orvalis::test::TestSettings();
  settings.AccountWebHost = "http://account.orvalis.test";
  settings.DangerouslyAllowSecretsOverPlainHttp = allowed;
  return settings;
}

struct ClearSiteTest : AccountPagesTest {
  ClearSiteTest() : AccountPagesTest(ClearSite(false)) {}
};

TEST_F(ClearSiteTest, NeverHandsTheSessionToASiteInTheClear) {
  sdk->BindPhone();
  sdk->LogOff();
  core.Frame();
  EXPECT_THAT(webViews.RequestedUrls, IsEmpty());
  EXPECT_THAT(webViews.Scripts, IsEmpty());
  EXPECT_THAT(bound, ElementsAre(BindEvent{"phone", "2", "Cancel"}));  // The game is not left waiting.
  EXPECT_EQ(std::ranges::count_if(core.Console().Lines(),
                                  [](const std::string& line) {
                                    return line.find("account.orvalis.test is not reached by HTTPS") != line.npos;
                                  }),
            2);
}

struct AllowedClearSiteTest : AccountPagesTest {
  AllowedClearSiteTest() : AccountPagesTest(ClearSite(true)) {}
};

TEST_F(AllowedClearSiteTest, HandsTheSessionOverWhereTheBuildSaysSo) {
  sdk->BindPhone();
  EXPECT_THAT(webViews.RequestedUrls,
              ElementsAre("http://account.orvalis.test/loading?redirectTo=/bind-phone?distroId=store"));
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::test
