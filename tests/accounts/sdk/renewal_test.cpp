#include <algorithm>

#include "orvalis/base/http/network.h"
#include "orvalis/common/localization/account_localization.h"
#include "orvalis/platform/scene/engine.h"
#include "tests/accounts/sdk/account_fixture.h"

namespace Orvalis::Services::Accounts::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kProfile = "/UserProfile/GetUserProfile";

/// A refusal with the service's error body.
sandbox::Reply Refusal(int code) {
  return sandbox::Reply::Json(R"({"error": )" + std::to_string(code) + R"(, "msg": "not now"})", 400);
}

/// A guest signed in on an earlier run, whose session this run restores and has not renewed.
class Renewal : public AccountsTest {
 protected:
  Renewal() {
    const LoginGenericResult login = Await(sdk->Login());
    if (!login.IsOk()) ADD_FAILURE() << login.Error().Description;
    Restart();
    events.clear();
  }

  Task<LoginGenericResult> Renew() { return sdk->Renew(UniversalSdkType::Guest).ToTask(); }

  /// Lets the network answer with the clock standing still, until the renewal pauses for the next attempt.
  void AwaitPause(std::size_t pauses) {
    core.RunUntil([&] {
      return std::ranges::count_if(core.Console().Lines(), [](const std::string& line) {
               return line.find("is tried again") != std::string::npos;
             }) == static_cast<std::ptrdiff_t>(pauses);
    });
  }
};

TEST_F(Renewal, TriesATransientRefusalThreeTimesASecondApart) {
  for (int i = 0; i < 3; ++i) core.Server().Once(kProfile, Refusal(4));
  Task<LoginGenericResult> renewal = Renew();

  AwaitPause(1);
  core.Advance(TimeSpan::FromMilliseconds(900));
  core.Frames(3);
  EXPECT_EQ(Requests(kProfile).size(), 1u);
  core.Advance(TimeSpan::FromMilliseconds(100));
  AwaitPause(2);
  EXPECT_EQ(Requests(kProfile).size(), 2u);
  core.Advance(TimeSpan::FromSeconds(1));
  const LoginGenericResult result = Await(std::move(renewal));

  EXPECT_EQ(Requests(kProfile).size(), 3u);
  EXPECT_EQ(result.Error().Error, LoginErrorCode::UnExpectError);
  EXPECT_THAT(events, ElementsAre("renew 0"));
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
}

TEST_F(Renewal, SucceedsWhenALaterAttemptIsAnswered) {
  core.Server().Once(kProfile, Refusal(31));
  Task<LoginGenericResult> renewal = Renew();
  AwaitPause(1);
  core.Advance(TimeSpan::FromSeconds(1));
  const LoginGenericResult result = Await(std::move(renewal));

  ASSERT_TRUE(result.IsOk());
  EXPECT_EQ(Requests(kProfile).size(), 2u);
  EXPECT_THAT(events, ElementsAre("renew ok", "login ok"));
  EXPECT_EQ(State().Status, Sdk::LoginStatus::LoggedIn);
}

TEST_F(Renewal, ARefusalForGoodEndsAtOnceWithTheMappedCode) {
  core.Server().Once(kProfile, Refusal(5));

  const LoginGenericResult result = Await(Renew());

  EXPECT_EQ(result.Error().Error, LoginErrorCode::CloseServices);
  EXPECT_EQ(Requests(kProfile).size(), 1u);
  EXPECT_THAT(events, ElementsAre("renew 10013"));
}

TEST_F(Renewal, ABanIsKeptOnTheUserWithoutAnotherAttempt) {
  core.Server().Once(kProfile, Refusal(10004));

  const LoginGenericResult result = Await(Renew());

  EXPECT_EQ(result.Error().Error, LoginErrorCode::PlayerHasBeenBanned);
  EXPECT_TRUE(State().User.Banned);
  EXPECT_EQ(State().User.RemainingBanTime, -1);
  EXPECT_EQ(Requests(kProfile).size(), 1u);
}

TEST_F(Renewal, AReplyThatTakesLongerThanTenSecondsIsNotWaitedFor) {
  core.Server().Once(kProfile, sandbox::Fault::StallBeforeHeaders);
  Task<LoginGenericResult> renewal = Renew();
  ASSERT_TRUE(core.Server().WaitForRequests(1, kProfile));

  core.Advance(TimeSpan::FromSeconds(9));
  EXPECT_FALSE(renewal.IsDone());
  core.Advance(TimeSpan::FromSeconds(1));
  const LoginGenericResult result = Await(std::move(renewal));
  core.Server().Release();

  EXPECT_EQ(result.Error().Error, LoginErrorCode::UnExpectError);
  EXPECT_EQ(Requests(kProfile).size(), 1u);
  EXPECT_THAT(events, ElementsAre("renew 0"));
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
}

TEST_F(Renewal, AReplyThatComesAfterTheLogoutChangesNothing) {
  core.Server().Once(kProfile, sandbox::Fault::StallBeforeHeaders);
  Task<LoginGenericResult> renewal = Renew();
  ASSERT_TRUE(core.Server().WaitForRequests(1, kProfile));

  Manager().Logout();
  core.Server().Release();
  const LoginGenericResult result = Await(std::move(renewal));

  EXPECT_FALSE(result.IsOk());
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  EXPECT_EQ(State().User.Id, 0);
  EXPECT_THAT(events, ElementsAre("logout"));
}

TEST_F(Renewal, AServerErrorOrARefusedConnectionEndsAtOnce) {
  core.Server().Once(kProfile, sandbox::Reply::Text("down", 500));
  EXPECT_EQ(Await(Renew()).Error().Error, LoginErrorCode::InternalError);
  EXPECT_EQ(Requests(kProfile).size(), 1u);

  // Nothing listens there.
  http::MapHost({sandbox::Backend::kHost, 443}, {"127.0.0.9", core.Server().Port()});
  EXPECT_EQ(Await(Renew()).Error().Error, LoginErrorCode::NetworkUnavailable);
  EXPECT_EQ(Requests(kProfile).size(), 1u);
  EXPECT_THAT(events, ElementsAre("renew 100015", "renew 10005"));
}

TEST_F(Renewal, TheStateManagersOwnRenewalTriesOnceAndReportsTheServersCode) {
  core.Server().Once(kProfile, Refusal(4));
  EXPECT_FALSE(Await(Manager().Renew()));
  core.Server().Once(kProfile, Refusal(10004));
  EXPECT_FALSE(Await(Manager().Renew()));
  EXPECT_TRUE(State().User.Banned);
  EXPECT_FALSE(Await(Manager().Renew(UniversalSdkType::Google)));
  EXPECT_EQ(Requests(kProfile).size(), 2u);
  EXPECT_THAT(events, ElementsAre("renew 4", "renew 10004"));

  events.clear();
  EXPECT_TRUE(Await(Manager().Renew()));
  EXPECT_EQ(State().Status, Sdk::LoginStatus::LoggedIn);
  EXPECT_EQ(State().CurrentLoginType, UniversalSdkType::Guest);
  EXPECT_THAT(events, ElementsAre("renew ok", "login ok"));

  Manager().ExternalLogout();
  EXPECT_FALSE(Await(Manager().Renew()));
  EXPECT_EQ(Requests(kProfile).size(), 3u);
}

TEST_F(Renewal, OfflineOrWithoutAFittingSessionSendsNothing) {
  EXPECT_EQ(Await(sdk->Renew(UniversalSdkType::Google)).Error().Error, LoginErrorCode::Unauthenticated);
  core.Device().SetReachability(Reachability::None);
  EXPECT_EQ(Await(sdk->Renew(UniversalSdkType::Guest)).Error().Error, LoginErrorCode::NetworkUnavailable);
  EXPECT_TRUE(Requests(kProfile).empty());
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(Renewal, ALoginThatMustNotGoOnEndsTheUnfittingSession) {
  AccountSdk::LoginOptions options{.Type = UniversalSdkType::Google,
                                   .AutoRenew = true,
                                   .DisableLoadingScreen = true,
                                   .DisableAutoLoginAfterAutoRenew = true};
  bool renewed = true;
  options.AfterRenew = [&](bool ok) { renewed = ok; };

  const LoginGenericResult result = Await(sdk->Login(options));

  EXPECT_EQ(result.Error().Error, LoginErrorCode::Unauthenticated);
  EXPECT_FALSE(renewed);
  EXPECT_FALSE(sdk->HasSession());
  EXPECT_THAT(views->LoadingSeconds, IsEmpty());
  EXPECT_THAT(views->Toasts, IsEmpty());
}

TEST_F(Renewal, TheLocalProfileSendsNothingAndTheRemoteOneSignsNobodyIn) {
  EXPECT_EQ(Await(sdk->GetUserProfile(AccountSdk::GetUserProfileMode::Local)), Manager().State);
  EXPECT_TRUE(Requests(kProfile).empty());

  const auto state = Await(sdk->GetUserProfile(AccountSdk::GetUserProfileMode::Remote));
  EXPECT_NE(state->User.Id, 0);
  EXPECT_EQ(state->Status, Sdk::LoginStatus::UnLogin);

  core.Server().Once(kProfile, sandbox::Fault::StallBeforeHeaders);
  Task<std::shared_ptr<Sdk::SdkState>> slow = sdk->GetUserProfile(AccountSdk::GetUserProfileMode::Remote).ToTask();
  ASSERT_TRUE(core.Server().WaitForRequests(2, kProfile));
  core.Advance(TimeSpan::FromSeconds(10));
  EXPECT_THROW((void)Await(std::move(slow)), TimeoutError);
  core.Server().Release();
}

TEST_F(Renewal, RefusingThePrivacyTermsQuitsWithoutASessionLeft) {
  std::vector<std::string> refusals;
  Sdk::SdkEvents::OnDisAgreePrivacy() = [&](const std::string& extra) { refusals.push_back(extra); };

  core.Channel().SendToHub("recvDisAgreePrivacy", "declined");
  core.Frames(2);

  EXPECT_THAT(refusals, ElementsAre("declined"));
  EXPECT_TRUE(Engine::Current().IsQuitRequested());
  EXPECT_FALSE(sdk->HasSession());
  EXPECT_EQ(core.Core().Context().Token(), "");
}

TEST_F(Renewal, RefusingThePrivacyTermsDuringAChannelsSessionLeavesNoneForTheNextRun) {
  Manager().Logout();
  core.Channel().Edit([](sandbox::ChannelBehaviour& channel) { channel.AnswersLogout = false; });
  ASSERT_TRUE(Await(sdk->Login(UniversalSdkType::Google)).IsOk());

  core.Channel().SendToHub("recvDisAgreePrivacy");
  core.Frames(2);

  EXPECT_FALSE(sdk->HasSession());
  Restart();
  EXPECT_FALSE(sdk->HasSession());
}

TEST_F(Renewal, SwitchesTheLanguageAndTellsTheServer) {
  sdk->SwitchLanguage("ChineseSimplified");
  EXPECT_EQ(Localize::Localization::Instance().CurrentLanguage(), "Chinese");
  EXPECT_EQ(core.Core().Context().GameLang(), "Chinese");

  sdk->SwitchLanguage("Klingon");
  EXPECT_EQ(Localize::Localization::Instance().CurrentLanguage(), "English");
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::test
