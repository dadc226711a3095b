#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orvalis/base/http/network.h"
#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "tests/support/test_core.h"

namespace Orvalis::Services::Core {
namespace {

using namespace std::chrono_literals;
using test::CoreOptions;
using test::TestCore;
using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;

CoreOptions WithDistro(std::string distro) { return {.Bridge = {.Distro = std::move(distro)}}; }

sandbox::Request NextRequest(TestCore& game) {
  game.Await(game.Core().GetUtcDateTimeFromRemoteServer());
  return game.Server().LastRequest();
}

auto Polls(TestCore& game) {
  return std::ranges::count_if(game.Console().Lines(),
                               [](const std::string& line) { return line.starts_with("Called and retrying... "); });
}

TEST(CoreStart, PollsASilentHubThirtyTimesAndThenGoesOn) {
  TestCore game({.Bridge = {.Channel = {.Initialises = false}}, .Start = false});
  const Task<> start = game.Start();

  game.Advance(14480ms);
  EXPECT_FALSE(start.IsDone());
  game.Advance(20ms);
  ASSERT_TRUE(start.IsDone());
  EXPECT_FALSE(start.Failure());

  game.Advance(2s);
  EXPECT_EQ(Polls(game), 30);
  EXPECT_THAT(game.Console().Errors(), Contains("agentHub not ready... False").Times(30));
  EXPECT_THAT(game.Console().Infos(), Contains("retrying... EnsureAgentHubInitializedRetryException").Times(30));
  EXPECT_THAT(game.Console().Errors().back(), HasSubstr("EnsureAgentHubInitializedRetryException"));
}

TEST(CoreStart, TheWaitEndsAtTheFirstPollAfterTheHubIsReady) {
  TestCore game({.Bridge = {.Channel = {.Initialises = false}}});
  game.Advance(15s);
  game.Console().Clear();

  const Observable<bool> wait = game.Core().AgentAdaptor().EnsureInitialized();
  wait.Subscribe().Dispose();  // Polls once, and no more.
  const Task<bool> ready = wait.ToTask();
  game.Advance(4700ms);
  game.Channel().FinishInitialising();
  game.Advance(300ms);

  ASSERT_TRUE(ready.IsDone());
  EXPECT_TRUE(ready.Wait());
  EXPECT_EQ(Polls(game), 1 + 11);
}

TEST(CoreStart, ABlendedDistributionTakesTheIdOfItsChannel) {
  for (const auto& [channel, distroId] : {std::pair{"11", "store-11"}, {"12", "blend"}, {"", "blend"}}) {
    SCOPED_TRACE(channel);
    CoreOptions options = WithDistro(R"({"distro": {"id": "blend", "subDistroIds": {"11": {"id": "store-11"}}}})");
    options.Bridge.Channel.ChannelId = channel;
    TestCore game(options);

    EXPECT_EQ(NextRequest(game).Header("x-distro-id"), distroId);
    EXPECT_EQ(CoreKit::Config::SdkConfigManager::gameConfig()->Distro.Id, distroId);
  }
}

TEST(CoreStart, FailsIfABlendedDistributionCannotAskForItsChannel) {
  CoreOptions options = WithDistro(R"({"distro": {"subDistroIds": {"11": {"id": "store-11"}}}})");
  options.Start = false;
  TestCore game(options);
  game.Native().Activity().Fail("callGetChannelId", "no channel");
  EXPECT_THROW(game.Await(game.Start()), native::Failure);
}

TEST(CoreStart, OnlyTheExactNameOfAPolicyLetsAnUnpinnedRootPass) {
  for (const auto& [policy, passes] : {std::pair{"Loose", true},
                                       {"TrustAll", true},
                                       {"ValidateOrvalisHosts", false},
                                       {"loose", false},
                                       {"1", false}}) {
    SCOPED_TRACE(policy);
    CoreOptions options =
        WithDistro(test::DistroWithBuild(R"({"appParams": {"CAPolicy": ")" + std::string(policy) + "\"}}"));
    options.PinsBackend = false;
    TestCore game(options);

    EXPECT_EQ(game.Await(game.Core().GetUtcDateTimeFromRemoteServerV2()).IsOk(), passes);
    EXPECT_EQ(game.Server().Requests().size(), passes ? 1 : 0);
    if (passes) EXPECT_THAT(game.Console().Infos(), Contains("caPolicy:" + std::string(policy)));
  }
}

TEST(CoreStart, TheBuildDecidesWhetherTheBackendIsFoundThroughHttpDns) {
  for (const auto& [build, address] : {std::pair{R"({"usePDns": true})", "127.0.0.2"}, {"{}", "127.0.0.1"}}) {
    TestCore game(WithDistro(test::DistroWithBuild(build)));
    game.Server().AlsoListenOn("127.0.0.2");
    game.Dns().List(test::TestBackend::kHost, {"127.0.0.2"});
    http::MapHost({"127.0.0.2", 443}, {"127.0.0.2", game.Server().Port()});

    EXPECT_EQ(NextRequest(game).LocalAddress, address);
  }
}

TEST(CoreStart, FallsBackOnTheApplicationsVersionAndRefusesAMissingConfiguration) {
  TestCore game(WithDistro(R"({"id": "demo"})"));
  EXPECT_EQ(NextRequest(game).Header("x-game-version"), "1.0.0");
  EXPECT_THROW(OrvalisServiceCore(test::TestBackend::kUrl, "English", nullptr), ArgumentError);
}

TEST(CoreWebView, NamesThePasswordRuleInItsUserAgent) {
  for (const auto& [distro, ending] :
       {std::pair{"{}", " Qvwv/1.0.1"},
        {R"({"distro": {"additionalRules": {"useComplexPasswordCheck": true}}})", " Qvwv/1.0.1 ComplexPassword"}}) {
    TestCore game(WithDistro(distro));
    EXPECT_THAT(game.Core().WebViewClient().GetWebView()->UserAgent(), EndsWith(ending));
  }
}

TEST(CoreWebView, CoversTheScreenAsItLayAtTheStartAndClosesOnThePagesWord) {
  TestCore game({.Start = false});
  game.Device().Resize(1080, 2400);
  game.Await(game.Start());
  game.Server().On("/page", sandbox::Reply::Text("<p>Hello</p>"));
  WebViewClient& pages = game.Core().WebViewClient();
  pages.ShowOrCreateWebview(std::string(test::TestBackend::kUrl) + "page");
  const Handle<web::View> view = pages.GetWebView();
  EXPECT_EQ(view->Frame(), (ui::Rect{0, 0, 1080, 2400}));

  view->MessagePosted.Raise({.Path = "Close"});
  EXPECT_TRUE(pages.IsShowing());
  view->MessagePosted.Raise({.Path = "close"});
  EXPECT_FALSE(pages.IsShowing());
}

}  // namespace
}  // namespace Orvalis::Services::Core
