#include <boost/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "orvalis/base/http/client.h"
#include "orvalis/common/localization/account_localization.h"
#include "orvalis/service_core/privacy/privacy_view_manager.h"
#include "tests/launcher/sdk/sdk_game.h"

namespace Orvalis::test {
namespace {

using namespace std::chrono_literals;
using Announcement::V1::AnnouncementMultiLangKind;
using Generated::OrvalisSdkClient::AnnouncementData;
using sandbox::Reply;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::ThrowsMessage;

using ServiceTask = Task<std::shared_ptr<OrvalisService>>;

class Service : public testing::Test {
 protected:
  explicit Service(CoreOptions options = LauncherOptions()) : game(std::move(options)) {}

  OrvalisService& Start() { return *game.Await(OrvalisService::Bootstrap("English")); }

  sandbox::Server& Server() { return game.Server(); }
  sandbox::Request NextRequest() {
    game.Await(OrvalisService::Sdk()->FetchHotFixURL());
    return Server().LastRequest();
  }

  SdkGame game;
};

TEST(ServiceStart, ASecondBootstrapWhileTheFirstWaitsForTheHubGetsTheSameService) {
  CoreOptions options = LauncherOptions();
  options.Bridge.Channel.Initialises = false;
  SdkGame game(options);

  const ServiceTask first = OrvalisService::Bootstrap("English");
  ASSERT_TRUE(OrvalisService::Sdk());
  EXPECT_FALSE(first.IsDone());
  const ServiceTask second = OrvalisService::Bootstrap("res/elsewhere", "Chinese");
  ASSERT_TRUE(second.IsDone());
  EXPECT_EQ(second.Wait(), OrvalisService::Sdk());

  game.AdvanceUntil([&] { return first.IsDone(); });
  EXPECT_EQ(first.Wait(), OrvalisService::Sdk());
  EXPECT_EQ(OrvalisService::Sdk()->Core()->Context().GameLang(), "English");
}

TEST(ServiceStart, AnEmptyOrBadServiceApiUrlFailsTheStartAndNamesTheSetting) {
  for (const auto& [url, reason] :
       std::initializer_list<std::pair<const char*, const char*>>{{"", "it is empty"},
                                                                  {"api.orvalis.test/", "it has no scheme"},
                                                                  {"https://me:secret@:8/?key=secret", "no host"}}) {
    SCOPED_TRACE(url);
    CoreOptions options = LauncherOptions();
    options.Bridge.Common.Settings.ServiceApiUrl = url;
    SdkGame game(options);
    try {
      game.Await(OrvalisService::Bootstrap("English"));
      ADD_FAILURE() << "the service started";
    } catch (const FormatError& error) {
      EXPECT_THAT(error.Message(), StartsWith("The build setting ServiceApiUrl is wrong. The URL is not valid: "));
      EXPECT_THAT(error.Message(), testing::HasSubstr(reason));
      EXPECT_THAT(error.Message(), testing::Not(testing::HasSubstr("secret")));
    }
    EXPECT_FALSE(OrvalisService::Sdk());
  }
}

TEST_F(Service, AMissingConfigurationFailsTheStartAndMakesNoService) {
  EXPECT_THROW(OrvalisService::GetSdk(), InvalidOperationError);
  EXPECT_THAT(game.Console().Errors(), Contains("先调用初始化"));

  EXPECT_THROW(game.Await(OrvalisService::Bootstrap("Config/NoSuchGame", "English")), ArgumentError);
  EXPECT_THROW(game.Await(OrvalisService::Bootstrap(std::shared_ptr<OrvalisService::GameConfig>(), "English")),
               ArgumentError);
  EXPECT_FALSE(OrvalisService::Sdk());

  OrvalisService& service = Start();
  EXPECT_EQ(OrvalisService::GetSdk().get(), &service);
  EXPECT_EQ(service.Config()->Distro.Id, "store");
}

TEST_F(Service, FindsThePatchInTheHotfixSection) {
  Start();
  const auto configured = [](const std::string& text) {
    return Reply::Json(boost::json::serialize(boost::json::object{{"configurations", text}}));
  };
  for (const auto& [reply, location] :
       {std::pair{configured(R"({"Hotfix": {"cdn": "https://cdn.test/p?v=2"}})"), "https://cdn.test/p?v=2"},
        {configured(R"({"Hotfix": {"cdn": ""}, "Other": {}})"), ""},
        {configured(R"({"Other": {"cdn": "https://cdn.test/p"}})"), ""},
        {configured(R"({"Hotfix": {}})"), ""},
        {configured(R"({"Hotfix": {"url": "https://cdn.test/p"}})"), ""},
        {configured("{}"), ""},
        {configured("not json"), ""},
        {configured(R"({"Hotfix": ["https://cdn.test/p"]})"), ""},
        {Reply{500}, ""}}) {
    SCOPED_TRACE(reply.Body);
    Server().Once("/Configurator/Configurations", reply);
    EXPECT_EQ(game.Await(OrvalisService::Sdk()->FetchHotFixURL()), location);
  }
}

class Announcements : public Service {
 protected:
  static constexpr std::int64_t kServerMilliseconds = 1'900'000'000'000;

  Announcements() {
    Server().On("/Time/UtcNow", Reply::Json(R"({"time": ")" + std::to_string(kServerMilliseconds) + "\"}"));
    Start();
  }

  const DateTimeOffset serverTime = DateTimeOffset::FromUnixTimeMilliseconds(kServerMilliseconds);
  sandbox::AnnouncementService& published = game.Backend().Announcements;

  std::vector<AnnouncementData> Read() { return game.Await(OrvalisService::Sdk()->FetchAnnouncements()); }
};

TEST_F(Announcements, KeepThoseOfTheServersTimeSortedByKindInTheServersOrderWithinOne) {
  published.Publish({.Title = "c", .Payload = "plain", .Kind = 3, .Format = 0, .Since = serverTime});
  published.Publish({.Title = "gone", .Kind = 1, .Until = serverTime - 1ms});
  published.Publish({.Title = "a1", .Payload = "https://news.test/1", .Kind = 1, .Format = 1, .Until = serverTime});
  published.Publish({.Title = "b",
                     .Payload = R"({"meshPro": "<color=red>B</color>", "text": "B"})",
                     .Kind = 2,
                     .Format = 2,
                     .Since = serverTime - 1h,
                     .Until = serverTime + 1h});
  published.Publish({.Title = "later", .Kind = 0, .Since = serverTime + 1ms});
  published.Publish({.Title = "a2", .Payload = "<p>page</p>", .Kind = 1, .Format = 3});
  published.Publish({.Title = "z", .Payload = "?", .Kind = -1, .Format = 7});

  using enum AnnouncementMultiLangKind;
  EXPECT_THAT(Read(), ElementsAre(AnnouncementData{-1, static_cast<AnnouncementMultiLangKind>(7), "z", "?"},
                                  AnnouncementData{1, Link, "a1", "https://news.test/1"},
                                  AnnouncementData{1, HtmlPage, "a2", "<p>page</p>"},
                                  AnnouncementData{2, Html, "b", "<color=red>B</color>"},
                                  AnnouncementData{3, Text, "c", "plain"}));
}

TEST_F(Announcements, OneHtmlPayloadWithoutRichTextFailsTheWholeList) {
  published.Publish({.Title = "fine", .Payload = "plain"});
  for (const std::string payload :
       {"not json", "[]", R"("text")", R"({"text": "B"})", R"({"meshPro": {"a": 1}})", ""}) {
    SCOPED_TRACE(payload);
    Server().Once("/Announcement/Announcements",
                  Reply::Json(boost::json::serialize(
                      boost::json::array{boost::json::object{{"id", "6f9619ff-8b86-d011-b42d-00c04fc964ff"},
                                                             {"announcementKind", 1},
                                                             {"availableSince", "2020-01-01T00:00:00+00:00"},
                                                             {"announcementMultiLangKind", 2},
                                                             {"title", "bad"},
                                                             {"payload", payload}}})));
    EXPECT_THROW(Read(), Error);
  }
  EXPECT_THAT(Read(), ElementsAre(testing::Field(&AnnouncementData::Title, "fine")));
}

TEST_F(Announcements, AFailedRequestGivesNoneAndAFailedTimeFails) {
  published.Publish({.Title = "fine"});
  Server().Once("/Announcement/Announcements", Reply{500});
  EXPECT_THAT(Read(), IsEmpty());
  Server().Once("/Time/UtcNow", Reply{503});
  EXPECT_THROW(Read(), Error);
  EXPECT_EQ(Read().size(), 1u);
}

class StrictCertificates : public Service {
 protected:
  StrictCertificates()
      : Service([] {
          CoreOptions options = LauncherOptions();
          options.PinsBackend = false;
          return options;
        }()) {}

  /// A client of default settings, or with a check of its own that trusts every server.
  static Task<http::Response> Fetch(bool ownCheck) {
    http::ClientOptions options;
    if (ownCheck) options.Validator = [](const http::ServerCertificate&) { return true; };
    http::Client client(std::move(options));
    return client.Get(std::string(TestBackend::kUrl) + "Time/UtcNow");
  }
};

TEST_F(StrictCertificates, HoldEveryClientWithoutACheckOfItsOwnOnceTheServiceStarts) {
  EXPECT_EQ(game.Await(Fetch(false)).Status(), 200);

  Start();
  EXPECT_THROW(game.Await(Fetch(false)), Error);
  EXPECT_EQ(game.Await(Fetch(true)).Status(), 200);
  EXPECT_THROW(game.Await(OrvalisService::Sdk()->FetchAnnouncements()), Error);
}

TEST_F(Service, LetsTheGameChangeWhatEveryRequestCarries) {
  OrvalisService& service = Start();
  service.AddContext("x-channel-tag", "tap");
  service.AddContext("x-game-id", "other");
  EXPECT_THROW(service.AddContext("x-game-id", "a\r\nInjected: yes"), FormatError);
  service.SwitchCoreLanguage("ChineseTraditional");

  const sandbox::Request sent = NextRequest();
  EXPECT_EQ(sent.Header("x-channel-tag"), "tap");
  EXPECT_EQ(sent.Header("x-game-id"), "other");
  EXPECT_EQ(sent.Header("Injected"), std::nullopt);
  EXPECT_EQ(sent.Header("x-game-lang"), "ChineseTraditional");
  EXPECT_THAT(sent.Header("Accept-Language").value_or(""), StartsWith("zh-Hant"));
}

TEST_F(Service, RefusesAHeaderOrALanguageLongerThanServersTakeAndKeepsWhatRequestsCarried) {
  using Services::Core::SdkContext;
  const std::string key = "x-channel-tag";
  const std::string longestValue(OrvalisService::kLongestContextHeader - key.size(), 'v');
  const std::string longestLanguage(SdkContext::kLongestGameLang, 'L');
  const std::string overlongLanguage = longestLanguage + "L";
  const auto refusal = [](const std::string& what, std::size_t limit) {
    return ThrowsMessage<ArgumentError>(AllOf(HasSubstr(what), HasSubstr(std::to_string(limit))));
  };
  EXPECT_THAT([&] { game.Await(OrvalisService::Bootstrap(overlongLanguage)); },
              refusal("language", SdkContext::kLongestGameLang));
  EXPECT_FALSE(OrvalisService::Sdk());

  OrvalisService& service = Start();
  service.AddAccountsIntegration();
  service.AddContext(key, longestValue);
  service.SwitchCoreLanguage(longestLanguage);
  const std::string terms = Services::Accounts::Localize::Localization::Instance().CurrentLanguage();
  const std::size_t longestHeader = OrvalisService::kLongestContextHeader;
  const std::tuple<const char*, std::function<void()>, std::string, std::size_t> refused[] = {
      {"a longer value", [&] { service.AddContext(key, longestValue + "v"); }, key, longestHeader},
      {"a longer key", [&] { service.AddContext(std::string(100'000, 'k'), ""); }, "kkkk", longestHeader},
      {"the core's language", [&] { service.SwitchCoreLanguage(overlongLanguage); }, "language",
       SdkContext::kLongestGameLang},
      {"the account module's language", [&] { service.Accounts()->SwitchLanguage(overlongLanguage); }, "language",
       SdkContext::kLongestGameLang},
  };
  for (const auto& [what, call, named, limit] : refused) {
    SCOPED_TRACE(what);
    EXPECT_THAT(call, refusal(named, limit));
  }
  EXPECT_EQ(Services::Accounts::Localize::Localization::Instance().CurrentLanguage(), terms);

  // What each request carries is what was last taken, and the server still answers.
  EXPECT_NO_THROW(game.Await(service.FetchAnnouncements()));
  const sandbox::Request sent = Server().LastRequest();
  EXPECT_EQ(sent.Header(key), longestValue);
  EXPECT_EQ(sent.Header("x-game-lang"), longestLanguage);
}

TEST_F(Service, AddsTheAccountModuleAsTheGameAdjustsItAndTheAgreementsForTheConsentFlow) {
  OrvalisService& service = Start();
  EXPECT_FALSE(service.Accounts());
  service.AddAccountsIntegration();
  const auto first = service.Accounts();
  service.AddAccountsIntegration(
      [](OrvalisService::AccountSdkConfigBuilder& builder) { builder.UseComplexPasswordCheck(true); });
  ASSERT_TRUE(service.Accounts());
  EXPECT_NE(service.Accounts(), first);
  EXPECT_TRUE(service.Config()->Distro.AdditionalRules->UseComplexPasswordCheck);
  EXPECT_EQ(&Services::Accounts::Sdk::AccountStateManager::Instance(), service.Accounts()->StateManager().get());

  EXPECT_FALSE(service.Agreement());
  service.AddAgreementIntegration();
  const auto consent = Services::Core::PrivacyViewManager::Instance();
  EXPECT_EQ(consent->CommonHttpClient(), service.Agreement());
  EXPECT_EQ(consent->GetWebviewClient(), &service.Core()->WebViewClient());
  EXPECT_EQ(service.Agreement()->HttpClient(), service.Core()->Client().Client().AsHttpClient());
}

TEST(ServiceConverters, WriteLongIntegersAsText) {
  json::Settings settings;
  OrvalisService::AddEssentialConverters(settings);
  EXPECT_EQ(json::Write(std::int64_t{9007199254740993}, settings), R"("9007199254740993")");
}

}  // namespace
}  // namespace Orvalis::test
