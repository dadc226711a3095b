/*
 * Runs the user auth, user profile and ID check clients and checks what a caller gets: replies,
 * numbered refusals, log lines and JSON. The fixture's two clients share one `httpClient`, so the
 * bearer that `SignIn` puts on it stays for later calls until a test sets another. Tests of expiry
 * move the engine's time with `engine.Frame` instead of waiting. Where a test needs an answer the
 * backend would not give, `server.Once` puts it ahead of the route for one request.
 */
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "orvalis/account_clients/identity/idcheck_client.h"
#include "orvalis/account_clients/user/user_auth_client.h"
#include "orvalis/account_clients/user/user_profile_client.h"
#include "orvalis/base/http/errors.h"
#include "orvalis/base/io/file.h"
#include "tests/support/api_fixture.h"

namespace Orvalis::test {
namespace {

using namespace Services::UserAuthService;
using CoreKit::Config::UniversalSdkType;
using testing::ElementsAre;

const std::string kPhone = "13800138000";
const std::string kEmail = "ann@mail.test";
const std::string kPassword = "open-sesame";

class AccountApi : public ApiFixture {
 protected:
  /// The refusal's number, as a member of that enumeration.
  template <class Code, class T>
  Code RefusalOf(const Task<T>& call) {
    // The cast checks nothing. Name the enumeration that belongs to the endpoint called, or
    // numbers with different meanings are compared.
    return static_cast<Code>(ApiFailureOf(call).Result().Error);
  }

  // Hands back the task, so that a test can await it or ask for its failure. The type stays
  // `Phone` for e-mail addresses too.
  Task<LoginReply> Login(const std::string& account, const std::string& password = kPassword) {
    return auth.LoginAsync(LoginArgs{UniversalSdkType::Phone, account, password});
  }

  // Awaits the reply itself, so it suits only logins that succeed. It leaves the bearer alone: a
  // test that goes on as this user sets the token by hand.
  LoginReply LoginBy(UniversalSdkType kind, const std::string& credential) {
    return engine.Await(auth.LoginAsync(LoginArgs{.LoginType = kind, .Credential = credential}));
  }

  /// Yields the token.
  std::string SignIn(const std::string& account) {
    // Takes session and token for granted, so a login that may be refused goes through `Login`
    // instead.
    const std::string token = *engine.Await(Login(account)).Session->Token;
    TestBackend::SetBearer(*httpClient, token);
    return token;
  }

  std::string CodeSentTo(const std::string& address, VerificationKind kind = VerificationKind::Phone) {
    engine.Await(auth.SendVerificationCodeAsync(SendVerificationCodeArgs{kind, address}));
    return backend.Inboxes.Code(address);
  }

  Task<LoginReply> Profile() { return profile.GetUserProfileAsync(GetUserProfileWhereInput{}); }

  UserAuthClient auth{TestBackend::kUrl, httpClient};
  UserProfileClient profile{TestBackend::kUrl, httpClient};
};

TEST_F(AccountApi, SendNoPasswordCodeOrIdentityOverPlainHttp) {
  const sandbox::Server plain;
  const std::string url = plain.Url();
  // Looks for the transport error within the failure, since any other failure, such as a 404 from
  // this server without routes, would prove nothing.
  const auto refused = [&](const auto& call) { return FindError<http::InsecureTransportError>(FailureOf(call)); };
  EXPECT_TRUE(
      refused(UserAuthClient(url, httpClient).LoginAsync(LoginArgs{UniversalSdkType::Phone, kPhone, kPassword})));
  EXPECT_TRUE(refused(UserAuthClient(url, httpClient).ValidateVerificationCodeAsync(VerifyCodeArgs{kPhone, "123456"})));
  EXPECT_TRUE(refused(UserProfileClient(url, httpClient).GetUserProfileAsync(GetUserProfileWhereInput{})));
  EXPECT_TRUE(refused(Idcheck::V1::IdcheckClient(url, httpClient)
                          .ValidateAsync(Idcheck::V1::ValidateRequest{"110105201006151234", "王小明"})));
  // The errors alone would not show that nothing was sent. With no connection accepted, no secret
  // can have left.
  EXPECT_EQ(plain.Connections(), 0);
}

TEST_F(AccountApi, APlayerRegistersLogsInBindsAndLogsOutWithNoSecretInTheLog) {
  const std::string code = CodeSentTo(kPhone);
  // Validating does not use the code up: the registration below succeeds with the same one.
  engine.Await(auth.ValidateVerificationCodeAsync(VerifyCodeArgs{kPhone, code}));
  const LoginReply registered = engine.Await(auth.RegisterByPhoneAsync(RegisterByPhoneArgs{kPhone, kPassword, code}));
  EXPECT_TRUE(registered.IsNewUser);

  const std::string token = SignIn(kPhone);
  EXPECT_EQ(engine.Await(Profile()).User->Id, registered.Session->Uid);
  const GooglePlayLoginArgs google{"ticket", "g-1", kEmail};
  EXPECT_FALSE(engine.Await(profile.InspectWithGooglePlayAsync(google)).Ok);
  EXPECT_EQ(engine.Await(profile.BindingWithGooglePlayAsync(google)).OpenId, "g-1");
  // Signs in by the Google account alone and gets the user with the phone number, so the binding
  // joined the two.
  EXPECT_EQ(engine.Await(auth.GooglePlayLoginAsync(google)).User->Phone, kPhone);
  engine.Await(profile.LogoutAsync());
  // The bearer is still on the client after the logout, so this request carries a token whose
  // session has ended.
  EXPECT_EQ(RefusalOf<LoginErrorKind>(Profile()), LoginErrorKind::Unauthenticated);

  for (const sandbox::Request& request : server.Requests("/UserProfile/*")) {
    EXPECT_EQ(request.Header("Authorization"), "Bearer " + token);
  }
  // One line for each request: the ten calls above give nine times OK and then Unauthorized.
  // Comparing whole lines leaves no room for a password, code or token. A call added after the
  // refused one would break the order expected here.
  std::vector<std::string> lines(server.Requests().size() - 1, "[UserAuthClient] received response: OK");
  lines.push_back("[UserAuthClient] received response: Unauthorized");
  EXPECT_EQ(engine.Console().Lines(), lines);
}

TEST_F(AccountApi, ALogoutThatIsNotAwaitedEndsTheOldSessionAndNotTheNext) {
  const auto uid = backend.Accounts.Add({.Phone = kPhone}, kPassword);
  const std::string old = SignIn(kPhone);
  const std::string next = backend.Sessions().Open(uid);
  const auto logout = profile.LogoutAsync();
  // Swapped while the logout is still under way. The request has to keep the bearer it was begun
  // with, or it would end `next` and leave `old` open.
  TestBackend::SetBearer(*httpClient, next);
  engine.Await(logout);
  EXPECT_EQ(backend.Sessions().UidOf(old), std::nullopt);
  EXPECT_EQ(backend.Sessions().UidOf(next), uid);
}

TEST_F(AccountApi, ABanRefusesLoginAndRenewalWithItsDetailsUntilItEnds) {
  const auto uid = backend.Accounts.Add({.Phone = kPhone}, kPassword);
  SignIn(kPhone);
  backend.Accounts.Ban(uid, 1h, "使用外挂");

  const ApiException ban = ApiFailureOf(Login(kPhone));
  EXPECT_EQ(ban.StatusCode(), 400);
  EXPECT_TRUE(ban.Result().Is(LoginErrorKind::PlayerHasBeenBanned));
  // In seconds: the whole hour is left, as no time has passed since the ban.
  EXPECT_EQ(ban.Result().Detail("timeLeft"), "3600");
  EXPECT_EQ(ban.Result().Detail("uid"), std::to_string(uid));
  EXPECT_EQ(ban.Result().Detail("localizedDetail"), "使用外挂");
  // The refused login is the second request of this test, after that of `SignIn`. A call added
  // before it may change the number.
  EXPECT_EQ(ban.Result().Detail("TraceId"), "trace-2");
  EXPECT_EQ(RefusalOf<LoginErrorKind>(Profile()), LoginErrorKind::PlayerHasBeenBanned);

  // The ban runs out after its hour. No new login follows, so the session opened before the ban
  // has outlived it.
  engine.Frame(1h);
  EXPECT_EQ(engine.Await(Profile()).User->Id, uid);
}

TEST_F(AccountApi, OfflineOnlyUserAuthFailsAsIfTheServerHadRefused) {
  engine.Device().SetReachability(Reachability::None);
  const ApiException refused = ApiFailureOf(Login(kPhone));
  EXPECT_THAT(refused.what(), testing::AllOf(testing::StartsWith("Bad Request"), testing::EndsWith("(null)")));
  // The failure has the form of a server's refusal, details included, though no request was made.
  // The trace is empty because no server gave one.
  EXPECT_EQ(json::Write(refused.Result()),
            R"({"error":10005,"msg":"Network unavailable","errordetails":{"TraceId":""}})");
  EXPECT_EQ(ApiFailureOf(Profile()).Result().Error, 30);

  // The network goes away between two looks: the first finds a local one, the next finds none. The
  // login then ends with `kNoNetwork` and not with the refusal above.
  engine.Device().ScriptReachability({Reachability::Local, Reachability::None});
  EXPECT_EQ(ApiFailureOf(Login(kPhone)).StatusCode(), ApiException::kNoNetwork);
  // Covers all three calls above. The log is empty for the same reason: it has a line only where a
  // response came.
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_THAT(engine.Console().Lines(), ElementsAre());
}

TEST_F(AccountApi, LogsEachResponseBeforeItsStatusIsJudged) {
  // `Failure` is a function and not a task, so that each call begins only after `Once` has set its
  // answer. Each row fails at a different point: an unexpected success status, a missing body, and
  // two error statuses.
  const struct {
    const char* Path;
    sandbox::Reply Answer;
    std::function<ApiException()> Failure;
    const char* Message;
    const char* Status;
  } rows[] = {
      {"/UserAuth/RegisterByEmail", sandbox::Reply{204},
       [&] { return ApiFailureOf(auth.RegisterByEmailAsync(RegisterByEmailArgs{kEmail, kPassword})); },
       "The HTTP status code of the response was not expected (204).", "NoContent"},
      {"/UserAuth/Login", sandbox::Reply{200}, [&] { return ApiFailureOf(Login(kPhone)); },
       "Response was null which was not expected.", "OK"},
      {"/UserProfile/Logout", sandbox::Reply::Json("{}", 404), [&] { return ApiFailureOf(profile.LogoutAsync()); },
       "The HTTP status code of the response was not expected (404).", "NotFound"},
      {"/UserProfile/GetUserProfile", sandbox::Reply::Text("down", 503), [&] { return ApiFailureOf(Profile()); },
       "The HTTP status code of the response was not expected (503).", "ServiceUnavailable"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Path);
    server.Once(row.Path, row.Answer);
    // The line break makes the message match as the whole first line and not just as the start of
    // a longer one.
    EXPECT_THAT(row.Failure().what(), testing::StartsWith(std::string(row.Message) + "\n"));
    // Even the row with status 200 fails, for want of a body, and is still logged as OK.
    EXPECT_EQ(engine.Console().Lines().back(), std::string("[UserAuthClient] received response: ") + row.Status);
  }
  EXPECT_EQ(engine.Console().Lines().size(), std::size(rows));
}

TEST_F(AccountApi, ACodeServesOneAddressOnceAndNotForLong) {
  const auto registration = [&](const std::string& phone, const std::string& code) {
    return auth.RegisterByPhoneAsync(RegisterByPhoneArgs{phone, kPassword, code});
  };
  const auto reset = [&](const std::string& code) {
    return auth.ResetPasswordByPhoneAsync(ResetPasswordByPhoneArgs{kPhone, "new-secret", code});
  };
  const std::string stale = CodeSentTo(kPhone);
  // The code is fresh but was sent to another number, so only the address can be at fault.
  EXPECT_EQ(RefusalOf<RegisterErrorCode>(registration("13900139000", stale)), RegisterErrorCode::InvalidArgument);
  engine.Frame(sandbox::Inboxes::kCodeLifetime);
  EXPECT_EQ(RefusalOf<RegisterErrorCode>(registration(kPhone, stale)), RegisterErrorCode::InvalidArgument);
  // No account exists yet, and that is reported ahead of the stale code.
  EXPECT_EQ(RefusalOf<ResetPasswordErrCode>(reset(stale)), ResetPasswordErrCode::UserNotExists);

  const std::string code = CodeSentTo(kPhone);
  engine.Await(registration(kPhone, code));
  // The code is used up by now, but the account that exists is reported first. The reset below has
  // an account to work on, so there the spent code itself is refused.
  EXPECT_EQ(RefusalOf<RegisterErrorCode>(registration(kPhone, code)), RegisterErrorCode::UserAlreadyExists);
  EXPECT_EQ(RefusalOf<ResetPasswordErrCode>(reset(code)), ResetPasswordErrCode::Unauthenticated);

  engine.Await(reset(CodeSentTo(kPhone)));
  // Logs in with the old password, which the reset has replaced. The next line uses the new one
  // and finds the same account, not a new user.
  EXPECT_EQ(RefusalOf<LoginErrorKind>(Login(kPhone)), LoginErrorKind::Unauthenticated);
  EXPECT_FALSE(engine.Await(auth.PasswordAsync(PasswordLogin{LoginType::Phone, kPhone, "new-secret"})).IsNewUser);
}

TEST_F(AccountApi, ByEmailNothingHappensUntilTheLinkIsFollowed) {
  engine.Await(auth.RegisterByEmailAsync(RegisterByEmailArgs{kEmail, kPassword}));
  // The registration was accepted, yet there is no login before the link is followed.
  EXPECT_EQ(ApiFailureOf(Login(kEmail)).Result().Error, 2);
  ASSERT_TRUE(backend.Inboxes.FollowLink(kEmail));

  engine.Await(auth.ResetPasswordByEmailAsync(ResetPasswordByEmailArgs{kEmail, "new-secret"}));
  // Still uses the old password: a reset that was only asked for changes nothing. It also opens
  // the session that the next check needs.
  SignIn(kEmail);
  ASSERT_TRUE(backend.Inboxes.FollowLink(kEmail));
  // Following the link ended the session that was opened with the old password.
  EXPECT_EQ(ApiFailureOf(Profile()).StatusCode(), 401);
  EXPECT_TRUE(engine.Await(Login(kEmail, "new-secret")).User->IsEmailValidated);
}

TEST_F(AccountApi, AChangeOfAddressNeedsThePasswordTheCodeAndAFreeAddress) {
  using enum UpdatePasswordAuthInfoErrorKind;
  backend.Accounts.Add({.Phone = kPhone}, kPassword);
  backend.Accounts.Add({.Email = "taken@mail.test"});
  SignIn(kPhone);
  const std::string code = CodeSentTo(kEmail, VerificationKind::Email);
  const auto change = [&](const std::string& email, const std::string& password, const std::string& proof) {
    return profile.UpdatePasswordAuthInfoAsync(EditUserProfileArgs{
        PasswordAuthUpdateInput{.Email = email}, DoubleCheckOption{.Password = password, .VerificationCode = proof}});
  };
  const auto refusal = [&](const Task<LoginReply>& call) { return RefusalOf<UpdatePasswordAuthInfoErrorKind>(call); };

  // Each of the three refusals has one thing wrong and the rest right. None of them uses up the
  // code, as the change after them succeeds with it.
  EXPECT_EQ(refusal(change(kEmail, "guess", code)), ValidateFailedPasswordNotCorrect);
  EXPECT_EQ(refusal(change(kEmail, kPassword, "none")), VerificationCodeNotValid);
  EXPECT_EQ(refusal(change("taken@mail.test", kPassword, code)), ValidateFailedAccountAlreadyTaken);
  EXPECT_EQ(engine.Await(change(kEmail, kPassword, code)).User->Email, kEmail);
  // The new address leads to the same account: the password still holds and the phone number is
  // still there.
  EXPECT_EQ(engine.Await(Login(kEmail)).User->Phone, kPhone);
}

TEST_F(AccountApi, GuestsAndChannelUsersFindTheirAccountsAgain) {
  const LoginReply guest = LoginBy(UniversalSdkType::Guest, R"({"UniqueId":"phone-1","guestId":null})");
  EXPECT_TRUE(guest.IsNewUser);
  // Another device that brings the guest's ID along, so the ID and not the device decides which
  // account is found.
  const std::string moved = R"({"UniqueId":"phone-2","guestId":")" + *guest.NativeUser->Id + R"("})";
  EXPECT_EQ(LoginBy(UniversalSdkType::Guest, moved).User->Id, guest.User->Id);

  const std::string credential = R"({"ChannelUid":"store-42"})";
  // This login makes an account of its own for the Steam user, which is why binding the same
  // credential to the guest is refused below.
  EXPECT_NE(LoginBy(UniversalSdkType::Steam, credential).User->Id, guest.User->Id);
  TestBackend::SetBearer(*httpClient, *guest.Session->Token);
  EXPECT_EQ(RefusalOf<BindErrorKind>(profile.BindAsync(BindArgs{UniversalSdkType::Steam, credential})),
            BindErrorKind::AlreadyExists);
  // The same "store-42" is free here, since an ID counts only within its channel. Once bound, it
  // logs in to the guest's account.
  EXPECT_EQ(engine.Await(profile.BindAsync(BindArgs{UniversalSdkType::BiliBili, credential})).Bilibili->OpenId,
            "store-42");
  EXPECT_EQ(LoginBy(UniversalSdkType::BiliBili, credential).User->Id, guest.User->Id);

  const GetUserProfileWhereInput grants{std::vector{UniversalSdkType::Email, UniversalSdkType::Guest}};
  EXPECT_EQ(engine.Await(profile.GetUserProfileAsync(grants)).NativeUser->Id, guest.NativeUser->Id);
}

TEST_F(AccountApi, AnAccountAwaitingDeletionCanBeReactivatedUntilItIsGone) {
  const auto uid = backend.Accounts.Add({.Phone = kPhone}, kPassword);
  // Asks for deletion anew each time and takes the token out of the refused login, the place where
  // a client would find it.
  const auto offeredReactivation = [&] {
    backend.Accounts.RequestDeletion(uid);
    const auto refusal = ApiFailureOf(Login(kPhone)).Result();
    EXPECT_TRUE(refusal.Is(LoginErrorKind::AccountDeactivating));
    return CancelDeactivationRequestArgs{refusal.Detail("cancelDeactivationToken")};
  };
  engine.Await(auth.CancelDeactivationRequestAsync(offeredReactivation()));
  EXPECT_EQ(engine.Await(Login(kPhone)).User->Id, uid);

  // The token is fetched before the time passes, so it was good once and fails only because the
  // period is over.
  const auto tooLate = offeredReactivation();
  engine.Frame(sandbox::AccountBook::kDeletionPeriod);
  EXPECT_EQ(ApiFailureOf(auth.CancelDeactivationRequestAsync(tooLate)).StatusCode(), 400);
  EXPECT_EQ(ApiFailureOf(Login(kPhone)).Result().Error, 2);
}

TEST_F(AccountApi, ASessionSurvivesARestartOfTheBackendUntilItExpires) {
  const TempFolder folder;
  backend.KeepAccountsIn(folder.Path());
  backend.Accounts.Add({.Phone = kPhone, .Channels = {{"Apple", {"a-1"}}}}, kPassword);
  const std::string token = SignIn(kPhone);
  const std::string before = json::Write(engine.Await(Profile()));
  // Neither the password nor the token may be on disk as it is, though both still work after the
  // restart.
  EXPECT_THAT(io::ReadTextFile(folder.Path() / "accounts.json"), testing::Not(testing::HasSubstr(kPassword)));
  EXPECT_THAT(io::ReadTextFile(folder.Path() / "sessions.txt"), testing::Not(testing::HasSubstr(token)));

  // A second backend on the same engine and folder takes over the address, while the fixture's
  // clients and their bearer stay as they are.
  TestBackend restarted(engine);
  restarted.KeepAccountsIn(folder.Path());
  EXPECT_EQ(json::Write(engine.Await(Profile())), before);
  engine.Frame(sandbox::Sessions::kLifetime);
  // Only the session has expired. The account is still there, as the login after it shows.
  EXPECT_EQ(ApiFailureOf(Profile()).StatusCode(), 401);
  SignIn(kPhone);
  // The profile, the refused profile and the login: all three reached the new backend and not the
  // old one.
  EXPECT_EQ(restarted.Server().Requests().size(), 3u);
}

TEST_F(AccountApi, OnlyTheAccountClientsWriteWholeNumbersAsTexts) {
  // Their settings do not show on the wire, since no request of theirs holds such a number.
  const auto settingsOf = [&]<class Client>(std::type_identity<Client>) {
    // Makes the settings callable from the test by naming them again in a public part of a derived
    // class.
    struct Exposed : Client {
      using Client::Client;
      using Client::JsonSerializerSettings;
    };
    return Exposed("", httpClient).JsonSerializerSettings();
  };
  // The uid is 2^53 + 1, the first whole number that a double cannot hold. A detour through one
  // would turn it into 9007199254740992.
  const SessionInfoLite session{9007199254740993, "t", 8};
  const std::string asTexts = R"({"uid":"9007199254740993","token":"t","expire":"8"})";
  for (const json::Settings& settings :
       {settingsOf(std::type_identity<UserAuthClient>()), settingsOf(std::type_identity<UserProfileClient>())}) {
    EXPECT_EQ(json::Write(session, settings), asTexts);
    // Reads the texts back and writes them with the default settings, so the result matches only
    // if the members hold the exact numbers again.
    EXPECT_EQ(json::Write(*json::Read<SessionInfoLite>(asTexts, settings)), json::Write(session));
  }
  EXPECT_EQ(json::Write(session, settingsOf(std::type_identity<Idcheck::V1::IdcheckClient>())), json::Write(session));
}

TEST_F(AccountApi, ALoginReplyMayLackAnythingButHoldsNullOnlyWhereThatMeansAbsent) {
  // Put together from oddities that must be accepted: a member name in other letter case, a number
  // as text, nulls, an enumeration name in lower case, an undeclared member and text after the
  // end.
  server.Once(
      "/UserAuth/Login",
      sandbox::Reply::Json(
          R"({"session":{"UID":"9007199254740993"},"user":{"accountName":null,"apple":null,"appleGameCenter":null},)"
          R"("nativeUser":{"type":"googleplay"},"player":null,"undeclared":1} trailing)"));
  const std::string cached = json::Write(engine.Await(Login(kPhone)));
  // Absent numbers come out as 0 and absent objects not at all. The null for `appleGameCenter`
  // becomes an empty object, while the one for `apple` vanishes.
  EXPECT_EQ(cached,
            R"({"session":{"uid":9007199254740993,"expire":0},"user":{"id":0,"createdAt":0,"deactivatedAt":0,)"
            R"("isEmailValidated":false,"appleGameCenter":{}},"nativeUser":{"type":"GooglePlay"},"isNewUser":false})");
  server.Once("/UserAuth/Login", sandbox::Reply::Json(R"({"nativeUser":{"type":16}})"));
  EXPECT_EQ(engine.Await(Login(kPhone)).NativeUser->Type, UniversalSdkType::GooglePlay);

  // Null is refused for these members, some of them nested, though the reply above had null for
  // `appleGameCenter` itself. The last body has a name that the enumeration lacks.
  for (const char* body : {R"({"isNewUser":null})", R"({"session":{"uid":null}})", R"({"player":{"betaAccess":null}})",
                           R"({"user":{"appleGameCenter":{"playerId":null}}})", R"({"nativeUser":{"type":"Fax"}})"}) {
    server.Once("/UserAuth/Login", sandbox::Reply::Json(body));
    EXPECT_THAT(ApiFailureOf(Login(kPhone)).what(),
                testing::HasSubstr(" as Orvalis.Services.UserAuthService.LoginReply."))
        << body;
  }
}

}  // namespace
}  // namespace Orvalis::test
