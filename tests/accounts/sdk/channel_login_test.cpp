#include <boost/json.hpp>

#include <algorithm>

#include "orvalis/accounts/password/account_sdk_controller.h"
#include "tests/accounts/sdk/account_fixture.h"

namespace Orvalis::Services::Accounts::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kGoogle = "GoogleAccount";
constexpr const char* kTapTap = "TapTapAccount";
constexpr const char* kOtherPlayer =
    R"({"UserId":"sdk-8","ChannelUid":"store-43","SdkLoginDetail":"sandbox-ticket","ChannelId":"11"})";

std::vector<std::string> Methods(const std::vector<std::string>& calls) {
  std::vector<std::string> methods;
  for (const std::string& call : calls) methods.push_back(call.substr(0, call.find('(')));
  return methods;
}

class ChannelLogin : public AccountsTest {
 protected:
  sandbox::NativeObject& Agent(const char* type) { return core.Channel().Agent(type); }
  CoreKit::SdkCallback& Callback() { return core.Core().AgentAdaptor().AgentHub->Callback(); }

  void LogInWithGoogle() {
    const LoginGenericResult result = Await(sdk->Login(UniversalSdkType::Google));
    ASSERT_TRUE(result.IsOk()) << result.Error().Description;
    Agent(kGoogle).ForgetCalls();
    events.clear();
  }

  /// The channel reports, and the next frame delivers it.
  void ChannelSends(const char* type, std::string method, std::string text = {}) {
    core.Channel().Send(type, std::move(method), std::move(text));
    core.Frames(2);
  }
};

TEST_F(ChannelLogin, EndsTheOldSessionThenSignsInWithTheAgentsCredentialAndConfirmsIt) {
  ASSERT_TRUE(Await(sdk->Login()).IsOk());
  const std::string guestToken = core.Core().Context().Token();
  Agent(kGoogle).ForgetCalls();
  events.clear();
  views->Toasts.clear();
  views->LoadingSeconds.clear();
  core.Channel().Edit([](sandbox::ChannelBehaviour& channel) { channel.Login = sandbox::LoginOutcome::StaysOpen; });

  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Google).ToTask();
  ASSERT_TRUE(core.Server().WaitForRequests(1, "/UserProfile/Logout"));
  EXPECT_EQ(Requests("/UserProfile/Logout")[0].Header("Authorization"), "Bearer " + guestToken);
  ChannelSends(kGoogle, "recvLogin", sandbox::ChannelBehaviour().Credential);
  const LoginGenericResult result = Await(std::move(login));

  ASSERT_TRUE(result.IsOk()) << result.Error().Description;
  const auto request = boost::json::parse(Requests("/UserAuth/Login").back().Body).as_object();
  EXPECT_EQ(request.at("loginType").as_string(), "Google");
  EXPECT_EQ(request.at("credential").as_string(), sandbox::ChannelBehaviour().Credential);
  EXPECT_THAT(Methods(Agent(kGoogle).CallLog()), ElementsAre("callLogin", "callLoginConfirmSuccess"));

  EXPECT_EQ(State().Status, Sdk::LoginStatus::LoggedIn);
  EXPECT_EQ(State().Session.LoginBy, UniversalSdkType::Google);
  EXPECT_NE(core.Core().Context().Token(), guestToken);
  EXPECT_THAT(events, ElementsAre("login ok"));
  EXPECT_THAT(views->LoadingSeconds, ElementsAre(15));
  EXPECT_FALSE(views->LoadingShown);
  EXPECT_THAT(views->Toasts, ElementsAre("Signed in"));
  EXPECT_TRUE(Callback().onLogin.Count() == 0 && Callback().onLoginFail.Count() == 0);
  // The channel's ticket reaches no log.
  for (const std::string& line : core.Console().Lines()) {
    EXPECT_THAT(line, Not(HasSubstr("sandbox-ticket")));
  }
  // The revocation ended the guest's session, not the new one.
  EXPECT_TRUE(Await(sdk->Renew(UniversalSdkType::Google)).IsOk());
}

TEST_F(ChannelLogin, TheAgentsRefusalIsANativeClientErrorWithTheAgentsOwnWords) {
  core.Channel().Edit([](sandbox::ChannelBehaviour& channel) { channel.Login = sandbox::LoginOutcome::Fails; });
  std::optional<Sdk::AccountFailResult> reported;
  Sdk::SdkEvents::LoginResultAction() += [&](const Sdk::AccountGenericResult& event) {
    if (!event.IsOk()) reported = event.Error().Error;
  };

  const LoginGenericResult result = Await(sdk->Login(UniversalSdkType::Google));

  EXPECT_EQ(result.Error().Error, LoginErrorCode::NativeClientError);
  const auto* refusal = ErrorAs<AccountSdk::NativeClientException>(result.Error().Exception);
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->Reason, "The player cancelled the login.");
  ASSERT_TRUE(reported);
  EXPECT_EQ(reported->ErrCode, 10008);
  EXPECT_EQ(reported->OriginErrCode, "DefaultError");
  EXPECT_EQ(reported->OriginErrMsg, "The player cancelled the login.");
  EXPECT_TRUE(Requests("/UserAuth/Login").empty());
  EXPECT_THAT(views->Toasts, Contains("Sign-in failed: DefaultError"));
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
}

TEST_F(ChannelLogin, WaitsForItsOwnAgentAndLeavesTheOthersAnswersAlone) {
  core.Channel().Edit([](sandbox::ChannelBehaviour& channel) { channel.Login = sandbox::LoginOutcome::StaysOpen; });
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Google).ToTask();

  ChannelSends(kTapTap, "recvLoginFail", "not for you");
  ChannelSends(kTapTap, "recvLogin", kOtherPlayer);
  EXPECT_FALSE(login.IsDone());
  EXPECT_THAT(views->Toasts, IsEmpty());

  ChannelSends(kGoogle, "recvLogin", sandbox::ChannelBehaviour().Credential);
  const LoginGenericResult result = Await(std::move(login));
  ASSERT_TRUE(result.IsOk());
  EXPECT_EQ(boost::json::parse(Requests("/UserAuth/Login").at(0).Body).at("credential").as_string(),
            sandbox::ChannelBehaviour().Credential);
  EXPECT_EQ(Callback().onLogin.Count(), 0u);
  EXPECT_EQ(Callback().onLoginFail.Count(), 0u);
}

TEST_F(ChannelLogin, TheLogoutButtonEndsTheSessionWhenTheAgentAnswersAndOnlyOnce) {
  LogInWithGoogle();
  core.Channel().Edit([](sandbox::ChannelBehaviour& channel) { channel.AnswersLogout = false; });

  sdk->Logout();
  EXPECT_THAT(Methods(Agent(kGoogle).CallLog()), ElementsAre("callLogout"));
  EXPECT_EQ(State().Status, Sdk::LoginStatus::LoggedIn);
  EXPECT_THAT(events, IsEmpty());

  ChannelSends(kGoogle, "recvLogout");
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  EXPECT_FALSE(sdk->HasSession());
  ChannelSends(kGoogle, "recvLogout");
  EXPECT_THAT(events, ElementsAre("logout"));
  EXPECT_THAT(views->Toasts, Contains("Signed out"));
}

TEST_F(ChannelLogin, AnAgentThatAnswersInsideTheCallIsHeardToo) {
  core.Channel().Edit([](sandbox::ChannelBehaviour& channel) { channel.AnswersAtOnce = true; });
  LogInWithGoogle();

  sdk->Logout();
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  EXPECT_THAT(events, ElementsAre("logout"));
  EXPECT_FALSE(views->LoadingShown);

  LogInWithGoogle();
  AccountSdkController::ExternalLogout();
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_FALSE(views->LoadingShown);
  EXPECT_EQ(Callback().onLogout.Count(), 0u);
}

TEST_F(ChannelLogin, AWarnedLogoutWaitsForThePlayer) {
  LogInWithGoogle();
  bool toldTheGame = false;

  sdk->Logout([&] { toldTheGame = true; }, true);
  ASSERT_EQ(views->Dialogs.size(), 1u);
  EXPECT_EQ(views->Dialogs[0].Content, "Sign out?");
  views->Cancel();
  EXPECT_FALSE(toldTheGame);

  sdk->Logout([&] { toldTheGame = true; }, true);
  views->Confirm();
  core.Frames(2);
  EXPECT_TRUE(toldTheGame);
  EXPECT_THAT(events, ElementsAre("logout"));
}

TEST_F(ChannelLogin, ASessionThatWasOnlyRenewedStillEndsThroughItsAgent) {
  LogInWithGoogle();
  Restart();
  ASSERT_TRUE(Await(sdk->Renew(UniversalSdkType::Google)).IsOk());

  sdk->Logout();
  core.Frames(2);

  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  EXPECT_THAT(events, Contains("logout"));
  EXPECT_FALSE(sdk->HasSession());
}

TEST_F(ChannelLogin, AnExternalLogoutRaisesNoLogoutEvent) {
  LogInWithGoogle();

  AccountSdkController::ExternalLogout();
  core.Frames(2);

  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  EXPECT_FALSE(sdk->HasSession());
  EXPECT_THAT(events, IsEmpty());
  EXPECT_FALSE(views->LoadingShown);
}

TEST_F(ChannelLogin, ASwitchOfUsersSignsTheOtherPlayerIn) {
  LogInWithGoogle();
  const std::int64_t first = State().User.Id;
  std::vector<bool> changes;
  Sdk::SdkEvents::OnAccountChange() += [&](const LoginGenericResult& result) { changes.push_back(result.IsOk()); };

  ChannelSends(kGoogle, "recvSwitchUser", kOtherPlayer);
  core.RunUntil([&] { return !changes.empty(); });

  EXPECT_THAT(changes, ElementsAre(true));
  EXPECT_NE(State().User.Id, first);
  EXPECT_EQ(boost::json::parse(Requests("/UserAuth/Login").back().Body).at("loginType").as_string(), "Game4399");
}

TEST_F(ChannelLogin, AFailedSwitchEndsTheSessionQuietly) {
  LogInWithGoogle();
  std::vector<bool> changes;
  Sdk::SdkEvents::OnAccountChange() += [&](const LoginGenericResult& result) { changes.push_back(result.IsOk()); };

  ChannelSends(kGoogle, "recvSwitchUser", "{}");
  core.RunUntil([&] { return !changes.empty(); });
  core.Frames(2);

  EXPECT_THAT(changes, ElementsAre(false));
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  EXPECT_THAT(Methods(Agent(kGoogle).CallLog()), Contains("callLogout"));
  EXPECT_THAT(views->Toasts, Contains("Could not switch accounts"));
  EXPECT_THAT(events, Not(Contains("logout")));
}

TEST_F(ChannelLogin, MisuseThrowsAtTheCall) {
  EXPECT_THROW((void)sdk->Login(UniversalSdkType::Unknown), ArgumentError);
  EXPECT_THROW((void)sdk->Bind(UniversalSdkType::Phone, ""), NotSupportedError);
  EXPECT_THROW((void)sdk->Inspect(UniversalSdkType::TapTap), NotSupportedError);
  EXPECT_THROW((void)Await(sdk->Bind(UniversalSdkType::TapTap, "")), NotSupportedError);
}

TEST_F(ChannelLogin, AKindThatTheDistributionDoesNotOfferIsRefused) {
  const LoginGenericResult result = Await(sdk->Login(UniversalSdkType::BiliBili));
  EXPECT_EQ(result.Error().Error, LoginErrorCode::InvalidArgument);
  EXPECT_EQ(result.Error().Description, "This kind of account cannot sign in for now");
}

TEST_F(ChannelLogin, BindsAGoogleIdentityToAGuestAndInspectsIt) {
  ASSERT_TRUE(Await(sdk->Login()).IsOk());
  // The Google agent's credential reads as the request of a binding.
  core.Channel().Edit([](sandbox::ChannelBehaviour& channel) { channel.Credential = R"({"uid":"g-77"})"; });

  const auto bound = Await(sdk->Bind(UniversalSdkType::Google, ""));
  ASSERT_TRUE(bound.IsOk()) << EnumName(bound.Error().Error);
  EXPECT_TRUE(State().User.GooglePlay);
  EXPECT_TRUE(Await(sdk->Inspect(UniversalSdkType::Google)).Data().Ok);
  // The server's own code, unmapped.
  EXPECT_EQ(static_cast<int>(Await(sdk->Bind(UniversalSdkType::Google, "")).Error().Error), 0);

  // A credential that the server cannot inspect is an answer too.
  core.Channel().Edit([](sandbox::ChannelBehaviour& channel) { channel.Credential = "{}"; });
  const auto unknown = Await(sdk->Inspect(UniversalSdkType::Google));
  ASSERT_TRUE(unknown.IsOk());
  EXPECT_FALSE(unknown.Data().Ok);

  core.Channel().Edit([](sandbox::ChannelBehaviour& channel) { channel.Login = sandbox::LoginOutcome::Fails; });
  EXPECT_EQ(Await(sdk->Bind(UniversalSdkType::Google, "")).Error().Error, AccountSdk::BindErrorKind::NativeClientError);
  EXPECT_EQ(Await(sdk->Inspect(UniversalSdkType::Google)).Error().Error,
            UserAuthService::InspectErrorKind::NativeClientError);
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::test
