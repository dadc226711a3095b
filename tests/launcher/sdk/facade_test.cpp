#include <atomic>
#include <functional>
#include <thread>

#include "orvalis/common/storage/data_helper.h"
#include "orvalis/platform/native/value.h"
#include "sandbox/player/player.h"
#include "sandbox/web_view/page_view.h"
#include "tests/launcher/sdk/sdk_game.h"

namespace Orvalis::test {
namespace {

using namespace std::chrono_literals;
using sandbox::Reply;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

/// Every operation that needs a started SDK.
void ExpectEachOperationToRefuse(OrvalisSDK& sdk) {
  EXPECT_THROW(sdk.Login(), InvalidOperationError);
  EXPECT_THROW(sdk.Logout(), InvalidOperationError);
  EXPECT_THROW(sdk.ShowAccountData(), InvalidOperationError);
  EXPECT_THROW(sdk.FetchAnnouncements().Forget(), InvalidOperationError);
  EXPECT_THROW(sdk.FetchServerDynamicConfig().Forget(), InvalidOperationError);
  EXPECT_FALSE(sdk.LegalLogin());
}

/// Runs `call` on a thread of the game's own, or on a pool thread, and waits for it.
void CallOffTheMainThread(TestCore& game, bool onPool, const std::function<void()>& call) {
  if (!onPool) return std::thread(call).join();
  std::atomic<bool> done = false;
  game.Runtime().Post(Context::Pool, [&] {
    call();
    done = true;
  });
  game.RunUntil([&] { return done.load(); });
}

std::vector<std::string> TitlesOf(const std::vector<OrvalisSDK::AnnouncementData>& announcements) {
  std::vector<std::string> titles;
  for (const auto& announcement : announcements) titles.push_back(announcement.Title);
  return titles;
}

TEST(Facade, StartsOnceInTheDevicesLanguage) {
  for (const auto& [system, language] : {std::pair{"ChineseSimplified", "Chinese"},
                                         {"Chinese", "Chinese"},
                                         {"ChineseTraditional", "ChineseTraditional"},
                                         {"Japanese", "English"}}) {
    SCOPED_TRACE(system);
    SdkGame game;
    game.Device().Edit([&](sandbox::DeviceFacts& facts) { facts.Locale.Language = system; });
    OrvalisSDK& sdk = OrvalisSDK::Instance();
    game.Await(sdk.Init());
    const auto service = sdk.Service();
    const auto accounts = service->Accounts();

    game.Await(sdk.Init());
    EXPECT_EQ(sdk.Service(), service);
    EXPECT_EQ(service->Accounts(), accounts);
    EXPECT_EQ(game.Await(sdk.FetchServerDynamicConfig()), "");
    EXPECT_EQ(game.Server().LastRequest().Header("x-game-lang"), language);
    EXPECT_THAT(game.views->Requests, Contains("hide corner").Times(1));
  }
}

TEST(Facade, ABlendedChannelSignsInReadsTheAnnouncementsOfTheServersTimeAndSignsOut) {
  SdkGame game(LauncherOptions(kBlendedDistro));
  // Years after the device's clock, so that only the server's time keeps these.
  const auto serverTime = DateTimeOffset::FromUnixTimeMilliseconds(1'900'000'000'000);
  game.Server().On("/Time/UtcNow", Reply::Json(R"({"time": "1900000000000"})"));
  auto& published = game.Backend().Announcements;
  published.Publish({.Title = "maintenance", .Kind = 3, .Since = serverTime - 1h, .Until = serverTime + 1h});
  published.Publish({.Title = "over", .Kind = 1, .Until = serverTime - 1ms});
  published.Publish({.Title = "season", .Kind = 1, .Since = serverTime});
  published.Publish({.Title = "not yet", .Kind = 0, .Since = serverTime + 1ms});
  published.Publish({.Title = "event",
                     .Payload = R"({"meshPro": "<b>Event</b>", "plain": "Event"})",
                     .Kind = 2,
                     .Format = 2,
                     .Since = serverTime - 1h,
                     .Until = serverTime});

  OrvalisSDK& sdk = OrvalisSDK::Instance();
  game.Await(sdk.Init());
  int signedIn = 0;
  sdk.Login([&] { ++signedIn; });
  game.RunUntil([&] { return signedIn == 1; });

  const OrvalisService& service = *sdk.Service();
  const std::string token = service.Core()->Context().Token();
  ASSERT_FALSE(token.empty());
  EXPECT_TRUE(sdk.LegalLogin());
  EXPECT_EQ(sdk.PlayerId(), std::to_string(service.Accounts()->GetUserInfo().Id));
  EXPECT_EQ(game.Server().LastRequest("/UserAuth/*").Header("x-distro-id"), "store-11");
  const std::size_t requests = game.Server().Requests().size();
  sdk.Login([&] { ++signedIn; });
  EXPECT_EQ(signedIn, 2);
  EXPECT_EQ(game.Server().Requests().size(), requests);

  const auto announcements = game.Await(sdk.FetchAnnouncements());
  EXPECT_THAT(TitlesOf(announcements), ElementsAre("season", "event", "maintenance"));
  EXPECT_EQ(announcements[1].Payload, "<b>Event</b>");
  const sandbox::Request read = game.Server().LastRequest("/Announcement/Announcements");
  EXPECT_EQ(read.Header("Authorization"), "Bearer " + token);
  EXPECT_EQ(read.Header("x-distro-id"), "store-11");

  sdk.Logout();
  EXPECT_FALSE(sdk.LegalLogin());
  game.Frames(2);  // The channel confirms.
  EXPECT_EQ(service.Core()->Context().Token(), "");
  game.Await(sdk.FetchAnnouncements());
  EXPECT_EQ(game.Server().LastRequest("/Announcement/Announcements").Header("Authorization"), std::nullopt);
  EXPECT_EQ(game.Server().LastRequest("/Announcement/Announcements").Header("x-distro-id"), "store-11");

  Services::Core::Libs::DataHelper::Instance().Save();
  EXPECT_FALSE(StoredInTheClear(game.DataFolder(), token));
  for (const std::string& line : game.Console().Lines()) EXPECT_THAT(line, Not(HasSubstr(token)));
}

TEST(Facade, OfflineWithASilentHubStartsAfterThirtyPollsAndSignsNobodyIn) {
  CoreOptions options = LauncherOptions();
  options.Bridge.Channel.Initialises = false;
  SdkGame game(options);
  game.Device().SetReachability(Reachability::None);
  OrvalisSDK& sdk = OrvalisSDK::Instance();
  ExpectEachOperationToRefuse(sdk);

  const Task<> init = sdk.Init();
  const Task<> again = sdk.Init();
  ExpectEachOperationToRefuse(sdk);
  game.AdvanceUntil([&] { return init.IsDone(); });
  EXPECT_FALSE(init.Failure());
  EXPECT_TRUE(again.IsDone());
  EXPECT_EQ(game.Polls(), 30);

  EXPECT_EQ(game.Await(sdk.FetchServerDynamicConfig()), "");
  bool signedIn = false;
  sdk.Login([&] { signedIn = true; });
  game.Advance(15s);
  EXPECT_FALSE(signedIn);
  EXPECT_FALSE(sdk.LegalLogin());
  EXPECT_THROW(game.Await(sdk.FetchAnnouncements()), Error);
  EXPECT_TRUE(game.Server().Requests().empty());

  // The failed sign-in is over: back online, the next one goes to the server, and only its callback runs.
  game.Device().SetReachability(Reachability::Local);
  int calls = 0;
  sdk.Login([&] { ++calls; });
  game.RunUntil([&] { return calls == 1; });
  EXPECT_FALSE(signedIn);
  EXPECT_TRUE(sdk.LegalLogin());
}

TEST(Facade, ASecondLoginWhileTheFirstIsUnderwayJoinsIt) {
  SdkGame game;
  OrvalisSDK& sdk = OrvalisSDK::Instance();
  game.Await(sdk.Init());
  int first = 0, second = 0;
  sdk.Login([&] { ++first; });
  sdk.Login([&] { ++second; });
  sdk.Login();
  game.RunUntil([&] { return first == 1 && second == 1; });
  game.Frames(2);
  EXPECT_EQ(game.Server().Requests("/UserAuth/Login").size(), 1u);
  EXPECT_EQ(std::tie(first, second), std::tuple(1, 1));
}

TEST(Facade, ALogoutInTheAccountModuleSignsThePlayerOutOfTheFacade) {
  SdkGame game;
  Services::Core::WebViewClient::SetGameOrientationAndSize(Services::Core::GameOrientation::LandscapeAuto, 1280, 720);
  sandbox::Player player{[&] { game.Frame(); }};
  OrvalisSDK& sdk = OrvalisSDK::Instance();
  game.Await(sdk.Init());
  int signedIn = 0;
  sdk.Login([&] { ++signedIn; });
  game.RunUntil([&] { return signedIn == 1; });
  ASSERT_TRUE(sdk.LegalLogin());

  // The player deletes the account.
  sdk.Service()->Accounts()->LogOff();
  game.AdvanceUntil([&] { return player.Sees(sandbox::PageView::kText); });
  player.ClickWords(sandbox::PageView::kText, "Delete my account");
  EXPECT_FALSE(sdk.LegalLogin());
  EXPECT_EQ(sdk.PlayerId(), "");

  const std::size_t logins = game.Server().Requests("/UserAuth/Login").size();
  sdk.Login([&] { ++signedIn; });
  game.RunUntil([&] { return signedIn == 2; });
  EXPECT_EQ(game.Server().Requests("/UserAuth/Login").size(), logins + 1);
  EXPECT_TRUE(sdk.LegalLogin());
}

TEST(Facade, RefusesEveryCallFromAnotherThreadAndTouchesNoView) {
  const std::pair<const char*, std::function<void(OrvalisSDK&)>> operations[] = {
      {"OrvalisSDK::Login", [](OrvalisSDK& sdk) { sdk.Login([] { ADD_FAILURE() << "signed in"; }); }},
      {"OrvalisSDK::Logout", [](OrvalisSDK& sdk) { sdk.Logout(); }},
      {"OrvalisSDK::ShowAccountData", [](OrvalisSDK& sdk) { sdk.ShowAccountData(); }},
      {"OrvalisSDK::FetchAnnouncements", [](OrvalisSDK& sdk) { sdk.FetchAnnouncements().Forget(); }},
      {"OrvalisSDK::FetchServerDynamicConfig", [](OrvalisSDK& sdk) { sdk.FetchServerDynamicConfig().Forget(); }},
      {"OrvalisSDK::LegalLogin", [](OrvalisSDK& sdk) { static_cast<void>(sdk.LegalLogin()); }},
      {"OrvalisSDK::PlayerId", [](OrvalisSDK& sdk) { static_cast<void>(sdk.PlayerId()); }},
      {"OrvalisSDK::Service", [](OrvalisSDK& sdk) { static_cast<void>(sdk.Service()); }},
  };
  const auto refusal = [](const char* operation) { return AllOf(HasSubstr(operation), HasSubstr("main thread")); };
  for (const bool onPool : {false, true}) {
    SCOPED_TRACE(onPool ? "a pool thread" : "a thread of the game's own");
    SdkGame game;
    OrvalisSDK& sdk = OrvalisSDK::Instance();

    // The refused start fails its own task and leaves the next one to start.
    std::optional<Task<>> elsewhere;
    CallOffTheMainThread(game, onPool, [&] { elsewhere = sdk.Init(); });
    ASSERT_TRUE(elsewhere && elsewhere->IsDone());
    EXPECT_THAT([&] { elsewhere->Wait(); }, ThrowsMessage<InvalidOperationError>(refusal("OrvalisSDK::Init")));
    EXPECT_FALSE(OrvalisService::Sdk());
    game.Await(sdk.Init());
    const std::vector<std::string> shown = game.views->Requests;
    const std::size_t requests = game.Server().Requests().size();

    for (const auto& [operation, call] : operations) {
      SCOPED_TRACE(operation);
      CallOffTheMainThread(game, onPool, [&] {
        EXPECT_THAT([&] { call(sdk); }, ThrowsMessage<InvalidOperationError>(refusal(operation)));
      });
    }
    game.Frames(2);
    EXPECT_EQ(game.views->Requests, shown);
    EXPECT_FALSE(game.views->LoadingShown);
    EXPECT_EQ(game.Server().Requests().size(), requests);
    EXPECT_FALSE(sdk.LegalLogin());
  }
}

TEST(Facade, AFailedStartIsNotRetriedAndLeavesTheFacadeUnusable) {
  SdkGame game(LauncherOptions(kBlendedDistro));
  game.Native().Activity().Fail("callGetChannelId", "no channel");
  OrvalisSDK& sdk = OrvalisSDK::Instance();

  EXPECT_THROW(game.Await(sdk.Init()), native::Failure);
  const auto service = OrvalisService::Sdk();
  EXPECT_THROW(game.Await(sdk.Init()), native::Failure);
  EXPECT_EQ(OrvalisService::Sdk(), service);
  EXPECT_FALSE(service->Accounts());
  ExpectEachOperationToRefuse(sdk);
}

}  // namespace
}  // namespace Orvalis::test
