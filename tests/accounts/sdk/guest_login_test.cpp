#include <boost/json.hpp>

#include "orvalis/accounts/state/state_cache.h"
#include "orvalis/common/results/api_exception.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/platform/device/protected_storage.h"
#include "tests/accounts/sdk/account_fixture.h"
#include "tests/support/folder_content.h"

namespace Orvalis::Services::Accounts::test {
namespace {

using Orvalis::test::StoredInTheClear;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

boost::json::object Credential(const sandbox::Request& login) {
  return boost::json::parse(boost::json::parse(login.Body).at("credential").as_string()).as_object();
}

using GuestLogin = AccountsTest;

TEST_F(GuestLogin, StaysSignedInAcrossARestartAndComesBackAsTheSameGuest) {
  const LoginGenericResult first = Await(sdk->Login());
  ASSERT_TRUE(first.IsOk()) << first.Error().Description;
  const auto credential = Credential(Requests("/UserAuth/Login").at(0));
  EXPECT_EQ(credential.at("UniqueId").as_string(), core.Core().Context().UniqueId());
  EXPECT_TRUE(credential.at("guestId").is_null());
  EXPECT_EQ(credential.size(), 2u);

  const std::string token = State().Session.Token;
  const std::string guestId = *State().User.NativeUserInfo->Id;
  const std::int64_t uid = State().User.Id;
  EXPECT_EQ(Sdk::Cache::GetGuestId(core.Core().Cache(), "store"), guestId);
  EXPECT_EQ(protected_storage::Get("GUEST_ID#store#demo"), guestId);
  EXPECT_THAT(views->Toasts, ElementsAre("Signed in"));
  EXPECT_THAT(events, ElementsAre("login ok"));

  // The login is on the disk at once (the file escapes the key's "#"), and nothing that the next run reads holds the
  // token as it is, nor does the console.
  EXPECT_TRUE(StoredInTheClear(core.DataFolder(), "SdkStateCache%23demo"));
  Core::Libs::DataHelper::Instance().Save();
  EXPECT_FALSE(StoredInTheClear(core.DataFolder(), token));
  EXPECT_FALSE(StoredInTheClear(core.DataFolder(), guestId));
  for (const std::string& line : core.Console().Lines()) EXPECT_THAT(line, Not(HasSubstr(token)));

  // What earlier and later versions read: the record's own names, the kind by its name, and nulls written.
  const auto stored = boost::json::parse(*protected_storage::Get("SdkStateCache#demo")).as_object();
  EXPECT_EQ(stored.at("Session").at("Token").as_string(), token);
  EXPECT_EQ(stored.at("Session").at("LoginBy").as_string(), "Guest");
  EXPECT_EQ(stored.at("User").at("Id").as_int64(), uid);
  EXPECT_TRUE(stored.at("User").at("Email").is_null());
  EXPECT_EQ(stored.at("User").at("NativeUserInfo").at("id").as_string(), guestId);

  Restart();
  events.clear();
  const std::size_t logins = Requests("/UserAuth/Login").size();
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  ASSERT_TRUE(sdk->HasSession());

  const LoginGenericResult renewed = Await(sdk->Login());
  ASSERT_TRUE(renewed.IsOk()) << renewed.Error().Description;
  EXPECT_EQ(State().User.Id, uid);
  EXPECT_EQ(State().Status, Sdk::LoginStatus::LoggedIn);
  EXPECT_THAT(events, ElementsAre("renew ok", "login ok"));
  EXPECT_EQ(Requests("/UserAuth/Login").size(), logins);
  ASSERT_EQ(Requests("/UserProfile/GetUserProfile").size(), 1u);
  EXPECT_EQ(Requests("/UserProfile/GetUserProfile")[0].Header("Authorization"), "Bearer " + token);

  sdk->Logout();
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  EXPECT_FALSE(sdk->HasSession());
  EXPECT_EQ(core.Core().Context().Token(), "");
  // So is the logout: a kill now brings no session back.
  EXPECT_FALSE(StoredInTheClear(core.DataFolder(), "SdkStateCache%23demo"));

  ASSERT_TRUE(Await(sdk->Login()).IsOk());
  EXPECT_EQ(Credential(Requests("/UserAuth/Login").back()).at("guestId").as_string(), guestId);
  EXPECT_EQ(State().User.Id, uid);
}

TEST_F(GuestLogin, AReplyWithoutTheGuestsOwnIdKeepsTheStoredOne) {
  Sdk::Cache::SaveGuestId(core.Core().Cache(), "store", "guest-earlier");
  core.Server().Once("/UserAuth/Login", sandbox::Reply::Json(R"({
      "session": {"uid": 5, "token": "tok-5", "expire": 4102444800},
      "user": {"id": 5, "createdAt": 0, "deactivatedAt": 0, "isEmailValidated": false},
      "player": {"id": 9, "betaAccess": false}, "isNewUser": false})"));

  ASSERT_TRUE(Await(sdk->Login()).IsOk());
  EXPECT_FALSE(State().User.NativeUserInfo);
  EXPECT_EQ(Sdk::Cache::GetGuestId(core.Core().Cache(), "store"), "guest-earlier");
  // The UTC clock's reading at the creation, under this device's offset.
  EXPECT_EQ(State().User.CreatedAt.ClockTime(), DateTime(1970, 1, 1));
  EXPECT_EQ(State().User.CreatedAt.Offset(), TimeSpan::FromHours(8));
}

TEST_F(GuestLogin, ARefusalReachesTheGameWithTheServersCodeAndThePlayerInWords) {
  std::optional<Sdk::AccountFailResult> reported;
  Sdk::SdkEvents::LoginResultAction() += [&](const Sdk::AccountGenericResult& event) {
    if (!event.IsOk()) reported = event.Error().Error;
  };
  struct Row {
    int Status;
    std::int32_t Sent;
    LoginErrorCode Code;
    std::int32_t Reported;
    const char* Toast;
  };
  // Only a 400 or a 401 has its body read; any other status is an internal error of the server's.
  for (const Row& row : {
           Row{400, 5, LoginErrorCode::CloseServices, 5, "Sign-in failed: The service has stopped"},
           Row{400, 10010, LoginErrorCode::PlayerBetaAccessNotAvailable, 10010,
               "Sign-in failed: This account has no access to the test"},
           Row{400, 10011, LoginErrorCode::PlayerBetaAccessExpired, 10011, "Sign-in failed: The test has ended"},
           Row{400, 10012, LoginErrorCode::PlayerBetaAccessNotStarted, 10012,
               "Sign-in failed: The game has not opened yet"},
           Row{403, 5, LoginErrorCode::InternalError, 100, "Sign-in failed: Network problem. Try again later"},
       }) {
    SCOPED_TRACE(row.Sent);
    const std::string body = R"({"error": )" + std::to_string(row.Sent) + R"(, "msg": "closed for today"})";
    core.Server().Once("/UserAuth/Login", sandbox::Reply::Json(body, row.Status));

    const LoginGenericResult result = Await(sdk->Login());

    EXPECT_EQ(result.Error().Error, row.Code);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->ErrCode, row.Reported);
    EXPECT_EQ(reported->ErrMsg, row.Status == 400 ? "closed for today" : "Internal server error, status code: 403");
    EXPECT_EQ(views->Toasts.back(), row.Toast);
    EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  }
}

TEST_F(GuestLogin, ARefusalCarriesTheServersOwnWordsToTheGame) {
  core.Server().Once("/UserAuth/Login",
                     sandbox::Reply::Json(R"({"error": 1, "msg": "the project has no Guest grant"})", 400));

  const LoginGenericResult result = Await(sdk->Login());

  ASSERT_FALSE(result.IsOk());
  const LoginFailure& failure = result.Error();
  EXPECT_EQ(failure.Error, LoginErrorCode::InvalidArgument);
  // The player is told what the code means, and the game can read why the server refused.
  EXPECT_EQ(failure.Description, "Wrong account or password");
  EXPECT_EQ(views->Toasts.back(), "Sign-in failed: Wrong account or password");
  EXPECT_THAT(Describe(failure.Exception), HasSubstr("error 1: the project has no Guest grant"));
  EXPECT_THAT(failure.ToString(), HasSubstr("error 1: the project has no Guest grant"));
  EXPECT_THAT(failure.ToString(), Not(HasSubstr("(null)")));
  const auto* refusal = ErrorAs<Core::Errors::ApiException>(failure.Exception);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->Message(), "Bad Request\n\nStatus: 400\nResponse: \n");
}

TEST_F(GuestLogin, AReplyThatCannotBeSignedInChangesNothing) {
  core.Server().Once("/UserAuth/Login", sandbox::Reply::Json(R"({
      "session": {"uid": 5, "token": "tok-5", "expire": 4102444800}, "isNewUser": false})"));

  const LoginGenericResult result = Await(sdk->Login());
  ASSERT_FALSE(result.IsOk());
  EXPECT_EQ(result.Error().Error, LoginErrorCode::UnExpectError);
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  EXPECT_EQ(core.Core().Context().Token(), "");
  EXPECT_FALSE(sdk->HasSession());
  EXPECT_THAT(events, ElementsAre("login 100015"));
  // The channel is told that this device has nobody signed in.
  EXPECT_THAT(core.Channel().Agent("GoogleAccount").CallLog(), testing::Contains(testing::StartsWith("callLogout")));
}

TEST_F(GuestLogin, ADamagedStoredStateCountsAsNone) {
  for (const std::string damaged :
       {"{not json", R"({"Session": {"Token": "t", "LoginBy": "NoSuchKind"}})", R"("text")"}) {
    SCOPED_TRACE(damaged);
    core.Core().Cache().SetString(Core::SdkCache::kStateTag, damaged);
    Core::Libs::DataHelper::Instance().Save();
    Restart();
    EXPECT_FALSE(sdk->HasSession());
    EXPECT_EQ(core.Core().Context().Token(), "");
    EXPECT_TRUE(Await(sdk->Login()).IsOk());
    sdk->Logout();
  }
}

TEST_F(GuestLogin, AStateThatAnEarlierVersionStoredInTheClearIsStillRenewed) {
  ASSERT_TRUE(Await(sdk->Login()).IsOk());
  const std::string token = core.Core().Context().Token();
  // Its kind as a number, as earlier versions wrote it.
  Core::Libs::DataHelper::Instance().SetString(
      "SdkStateCache#demo", R"({"User": {"Id": 1}, "Session": {"Token": ")" + token + R"(", "LoginBy": 11}})");
  Core::Libs::DataHelper::Instance().Save();

  Restart();
  ASSERT_TRUE(sdk->HasSession());
  EXPECT_EQ(core.Core().Context().Token(), token);
  // Read once, it is sealed in its place.
  Core::Libs::DataHelper::Instance().Save();
  EXPECT_FALSE(StoredInTheClear(core.DataFolder(), token));
  EXPECT_TRUE(Await(sdk->Renew(UniversalSdkType::Guest)).IsOk());
}

TEST_F(GuestLogin, OfflineSendsNothing) {
  core.Device().SetReachability(Reachability::None);
  const LoginGenericResult result = Await(sdk->Login());
  EXPECT_EQ(result.Error().Error, LoginErrorCode::NetworkUnavailable);
  EXPECT_EQ(result.Error().Description, "Could not connect. Try again later");
  EXPECT_TRUE(Requests("/UserAuth/Login").empty());
  EXPECT_TRUE(views->Toasts.empty());
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::test
