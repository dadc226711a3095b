#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"
#include "orvalis/accounts/ui_hooks/common_ui_util.h"
#include "orvalis/accounts/ui_hooks/view_events.h"
#include "orvalis/base/io/file.h"
#include "orvalis/common/localization/account_localization.h"
#include "orvalis/common/messenger/event_system.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/localization/terms.h"
#include "tests/accounts/sdk/account_fixture.h"
#include "tests/support/foreign_host.h"
#include "tests/support/temp_folder.h"

namespace Orvalis::Services::Accounts::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Controller = AccountSdkController;
using namespace std::string_literals;

constexpr const char* kPhone = "13800138000";
constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "secret123";

class PasswordAccounts : public AccountsTest {
 protected:
  explicit PasswordAccounts(std::string_view distro = kAccountsDistro) : AccountsTest(distro) {}

  /// Asks for a code, confirms the number, and reads the code off the phone.
  std::string CodeSentTo(const std::string& phone) {
    Task<Outcome> sending = Controller::SendSmsCode(phone);
    EXPECT_EQ(views->Dialogs.back().Content, "We will text a code to +86 " + phone);
    views->Confirm();
    const Outcome sent = Await(std::move(sending));
    EXPECT_TRUE(sent.Ok) << sent.Message;
    return core.Backend().Inboxes.Code(phone);
  }

  std::int64_t AddPhoneAccount(const std::string& password = kPassword) {
    return core.Backend().Accounts.Add({.Phone = kPhone}, password);
  }
};

TEST_F(PasswordAccounts, RegistersByPhoneAndThenSignsIn) {
  const std::string code = CodeSentTo(kPhone);
  EXPECT_THAT(views->Toasts, ElementsAre("Code sent"));

  EXPECT_EQ(Await(Controller::PhoneRegiste(kPhone, code, kPassword, kPassword)), (Outcome{true, "Signed up"}));
  EXPECT_EQ(State().Status, Sdk::LoginStatus::RegisteSuccess);
  EXPECT_THAT(events, ElementsAre("signup ok"));

  EXPECT_EQ(Await(Controller::EmailOrPhoneLogin(kPhone, " " + std::string(kPassword) + " ")),
            (Outcome{true, "Signed in"}));
  EXPECT_EQ(State().Status, Sdk::LoginStatus::LoggedIn);
  EXPECT_EQ(State().View.LastLoginAccount, kPhone);
  EXPECT_THAT(events, ElementsAre("signup ok", "login ok"));
  EXPECT_THAT(views->LoadingSeconds, Contains(15));
  EXPECT_FALSE(views->LoadingShown);
  for (const std::string& line : core.Console().Lines()) {
    EXPECT_THAT(line, Not(HasSubstr(kPassword)));
    EXPECT_THAT(line, Not(HasSubstr(code)));
  }
}

TEST_F(PasswordAccounts, AnAddressIsRegisteredByItsMailAndAskedForAPhoneAfterItsLogin) {
  const Outcome registered = Await(Controller::EmailRegiste(kEmail, "", kPassword, kPassword));
  EXPECT_TRUE(registered.Ok);
  EXPECT_EQ(registered.Message,
            "We sent a verification mail to ann@example.com. Open its link within an hour to finish signing up");
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  views->Dialogs.clear();
  ASSERT_TRUE(core.Backend().Inboxes.FollowLink(kEmail));

  // The distribution wants a phone, so the login is reported once the player has answered.
  EXPECT_TRUE(Await(Controller::EmailOrPhoneLogin(kEmail, kPassword)).Ok);
  EXPECT_THAT(events, ElementsAre("signup ok"));
  ASSERT_EQ(views->Dialogs.size(), 1u);
  EXPECT_EQ(
      views->Dialogs[0].Content,
      "Link the phone number you use within 30 days. An account left without one after that can no longer sign in");
  std::function<void()> whenBound;
  Utils::CloudSaveUiUtil::OpenBindPhoneViewAction() +=
      [&](const std::function<void()>& callback) { whenBound = callback; };
  views->Confirm();
  EXPECT_THAT(events, ElementsAre("signup ok"));
  ASSERT_TRUE(whenBound);
  whenBound();
  EXPECT_THAT(events, ElementsAre("signup ok", "login ok"));
}

TEST_F(PasswordAccounts, ALoginThatThePlayerDidNotStartIsToastedButNotReported) {
  core.Backend().Accounts.Add({.Email = kEmail}, kPassword);

  EXPECT_EQ(Await(Controller::BaseLogin(kEmail, kPassword, false)), (Outcome{true, "Signed in"}));

  EXPECT_EQ(State().Status, Sdk::LoginStatus::LoggedIn);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_THAT(views->Dialogs, IsEmpty());
  EXPECT_THAT(views->Toasts, ElementsAre("Signed in"));
}

TEST_F(PasswordAccounts, ResetsAForgottenPasswordByPhone) {
  AddPhoneAccount("oldpass12");
  const std::string code = CodeSentTo(kPhone);

  EXPECT_EQ(Await(Controller::CommonChangePassword(kPhone, "newpass12", "newpass12", code)),
            (Outcome{true, "Password changed"}));
  EXPECT_EQ(Await(Controller::EmailOrPhoneLogin(kPhone, "oldpass12")),
            (Outcome{false, "Sign-in failed: Wrong account or password"}));
  EXPECT_TRUE(Await(Controller::EmailOrPhoneLogin(kPhone, "newpass12")).Ok);
}

TEST_F(PasswordAccounts, BindsAPhoneToAnAddressAndSignsThePlayerOutWhenConfirmed) {
  core.Backend().Accounts.Add({.Email = kEmail}, kPassword);
  ASSERT_TRUE(Await(Controller::EmailOrPhoneLogin(kEmail, kPassword)).Ok);
  views->Cancel();  // The guide to bind a phone.
  const std::string code = CodeSentTo(kPhone);

  EXPECT_EQ(Await(Controller::EmailAccountBindPhone(kPhone, kPassword, code)), (Outcome{true, "Phone linked"}));
  EXPECT_EQ(core.Backend().Accounts.Find(kEmail)->Phone, kPhone);
  views->Confirm();
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  EXPECT_THAT(events, Contains("logout"));

  // A second code within the minute is not sent.
  Task<Outcome> again = Controller::SendSmsCode(kPhone);
  views->Confirm();
  EXPECT_EQ(Await(std::move(again)), (Outcome{false, "Too many tries. Try again later"}));
}

TEST_F(PasswordAccounts, ChangesThePhoneNumber) {
  AddPhoneAccount();
  ASSERT_TRUE(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)).Ok);
  const std::string code = CodeSentTo("13900139000");

  EXPECT_EQ(Await(Controller::PhoneChangeAccount(kPhone, kPassword, code)),
            (Outcome{false, "Enter a different phone number"}));
  EXPECT_EQ(Await(Controller::PhoneChangeAccount("13900139000", kPassword, code)), (Outcome{true, "Account changed"}));
  EXPECT_TRUE(core.Backend().Accounts.Find("13900139000"));
}

TEST_F(PasswordAccounts, AThirdQuickAttemptSendsNothing) {
  AddPhoneAccount();
  std::vector<std::string> reasons;
  Sdk::SdkEvents::LoginResultAction() += [&](const Sdk::AccountGenericResult& result) {
    if (!result.IsOk()) reasons.push_back(result.Error().Error.ErrMsg);
  };

  for (int attempt = 0; attempt < 3; ++attempt) (void)Await(Controller::EmailOrPhoneLogin(kPhone, "wrongpass1"));

  EXPECT_EQ(Requests("/UserAuth/Password").size() + Requests("/UserAuth/Login").size(), 2u);
  EXPECT_EQ(reasons.back(), "FrequentClick");
  EXPECT_EQ(views->LoadingSeconds.back(), 5);
  EXPECT_EQ(views->Toasts.back(), "Sign-in failed: Wrong account or password");
}

TEST_F(PasswordAccounts, ASignInRedirectedToAnotherHostTakesThePasswordNowhereAndSignsNobodyIn) {
  AddPhoneAccount();
  const Orvalis::test::ForeignHost foreign(core.Backend().Root());
  const std::string away = std::string(Orvalis::test::ForeignHost::kUrl) + "/UserAuth/Login";
  for (const int status : {307, 308}) {
    SCOPED_TRACE(status);
    core.Server().Once("/UserAuth/Login", sandbox::Reply::Redirect(away, status));

    EXPECT_FALSE(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)).Ok);
    EXPECT_THAT(foreign.Requests(), IsEmpty());
    EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
    EXPECT_FALSE(sdk->HasSession());
  }
  EXPECT_EQ(core.Core().Context().Token(), "");
}

TEST_F(PasswordAccounts, AReplyWithoutASessionTokenSignsNobodyInAndStoresNothing) {
  AddPhoneAccount();
  const std::string user = R"("user": {"id": 5, "createdAt": 0, "deactivatedAt": 0, "isEmailValidated": false},
                              "player": {"id": 9, "betaAccess": false})";
  for (const std::string& reply :
       {"{}"s, "{" + user + "}", "{" + user + R"(, "session": {"uid": 5, "expire": 4102444800}})",
        "{" + user + R"(, "session": {"uid": 5, "token": "", "expire": 4102444800}})"}) {
    SCOPED_TRACE(reply);
    core.Server().Once("/UserAuth/Login", sandbox::Reply::Json(reply));
    events.clear();

    EXPECT_EQ(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)),
              (Outcome{false, "Sign-in failed: Network problem. Try again later"}));
    EXPECT_THAT(events, ElementsAre("login 10003"));
    EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
    EXPECT_FALSE(sdk->HasSession());
    EXPECT_EQ(core.Core().Context().Token(), "");
    core.Advance(TimeSpan::FromSeconds(10));  // Past the throttle of quick attempts.
  }
}

TEST_F(PasswordAccounts, ABanShowsItsReasonAndIsKeptOnTheUser) {
  const auto uid = AddPhoneAccount();
  core.Backend().Accounts.Ban(uid, TimeSpan::FromHours(24), "Cheating");

  const Outcome outcome = Await(Controller::EmailOrPhoneLogin(kPhone, kPassword));

  EXPECT_FALSE(outcome.Ok);
  ASSERT_EQ(views->Dialogs.size(), 1u);
  EXPECT_EQ(views->Dialogs[0].Title, "Sign-in failed");
  EXPECT_EQ(views->Dialogs[0].Content, "Cheating");
  EXPECT_TRUE(State().User.Banned);
  EXPECT_EQ(State().User.Id, uid);
  EXPECT_EQ(State().User.RemainingBanTime, 24 * 3600);
}

TEST_F(PasswordAccounts, AnAccountAwaitingDeletionCanBeReactivated) {
  const auto uid = AddPhoneAccount();
  core.Backend().Accounts.RequestDeletion(uid);

  EXPECT_EQ(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)), (Outcome{false, "Sign-in failed"}));
  ASSERT_EQ(views->Dialogs.size(), 1u);
  EXPECT_EQ(views->Dialogs[0].ConfirmText, "Reactivate");
  views->Confirm();
  core.AdvanceUntil([&] { return !views->Toasts.empty() && views->Toasts.back() == "Your account is active again"; });

  EXPECT_TRUE(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)).Ok);
}

TEST_F(PasswordAccounts, AnUnknownAccountIsOfferedTheRegistration) {
  std::vector<std::string> suggested;
  Utils::CloudSaveUiUtil::SetRegisteViewAccountAction() +=
      [&](const std::string& account) { suggested.push_back(account); };

  EXPECT_FALSE(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)).Ok);

  ASSERT_EQ(views->Dialogs.size(), 1u);
  EXPECT_EQ(views->Dialogs[0].Content, "This account is not signed up yet. Sign up, then sign in");
  EXPECT_THAT(suggested, ElementsAre(kPhone));
}

TEST_F(PasswordAccounts, TheDefaultLoginUsesTheStoredCredentialsOnlyWhenBothAreThere) {
  AddPhoneAccount();
  Core::SdkCache& cache = core.Core().Cache();
  cache.SetLastLoginSuccessAccount(kPhone);
  EXPECT_EQ(Await(Controller::DefaultLogin()),
            (Outcome{false, "Could not sign in automatically: no sign-in is saved on this device"}));
  EXPECT_TRUE(Requests("/UserAuth/Login").empty());

  cache.SetLastLoginSuccessPassword(kPassword);
  EXPECT_TRUE(Await(Controller::DefaultLogin()).Ok);
  EXPECT_EQ(Controller::LogoutAll(), (Outcome{true, "Signed out"}));
  EXPECT_EQ(Controller::LogoutAll(), (Outcome{true, "Signed out"}));
  EXPECT_THAT(events, ElementsAre("login ok", "logout"));

  // Wrong credentials forget the stored ones.
  (void)Await(Controller::EmailOrPhoneLogin(kPhone, "wrongpass1"));
  EXPECT_EQ(cache.LastLoginSuccessAccount(), "");
  EXPECT_EQ(cache.LastLoginSuccessPassword(), "");
}

TEST_F(PasswordAccounts, ChecksTheFormBeforeSendingAnything) {
  struct Row {
    std::string Password;
    bool Valid;
  };
  for (const Row& row : {Row{"12345", false}, Row{"123456", true}, Row{std::string(32, 'a'), true},
                         Row{std::string(33, 'a'), false}, Row{"      ", false}, Row{"密码密码密码", true}}) {
    SCOPED_TRACE(row.Password);
    EXPECT_EQ(Controller::CheckLoginPasswordValid(row.Password).IsValid, row.Valid);
  }
  EXPECT_EQ(Await(Controller::EmailOrPhoneLogin("nobody", "12")),
            (Outcome{false, "A password needs at least 6 characters"}));
  EXPECT_EQ(Await(Controller::PhoneRegiste(kEmail, "", kPassword, kPassword)),
            (Outcome{false, "Enter a valid phone number"}));
  EXPECT_EQ(Await(Controller::EmailRegiste(kEmail, "", kPassword, "other1234")),
            (Outcome{false, "The two passwords differ"}));
  EXPECT_THROW((void)Await(Controller::CommonRegiste("nobody", "", kPassword, kPassword)), NotSupportedError);
  EXPECT_TRUE(Requests("/UserAuth/Login").empty());
  EXPECT_TRUE(Requests("/UserAuth/RegisterByEmail").empty());
}

TEST_F(PasswordAccounts, AFailedRegistrationStaysUnfinishedAndAPhoneSignUpCountsAsRenewed) {
  std::vector<float> waits;
  Utils::CommonUiUtil::WaitSmsTextAction() += [&](float seconds) { waits.push_back(seconds); };
  std::vector<Sdk::AccountGenericResult> signUps;
  Sdk::SdkEvents::SignUpResultAction() += [&](const Sdk::AccountGenericResult& result) { signUps.push_back(result); };
  const std::string code = CodeSentTo(kPhone);
  EXPECT_THAT(waits, ElementsAre(60));
  std::string wrong = code;
  wrong.back() = wrong.back() == '0' ? '1' : '0';

  // A wrong code has only the words that the term table gives it.
  EXPECT_EQ(Await(Controller::PhoneRegiste(kPhone, wrong, kPassword, kPassword)),
            (Outcome{false, "Wrong code. Get a new one"}));
  EXPECT_EQ(State().Status, Sdk::LoginStatus::Registing);
  ASSERT_EQ(signUps.size(), 1u);
  EXPECT_EQ(signUps[0].Error().Error.ErrCode, 2);
  EXPECT_EQ(signUps[0].Error().Error.SdkType, UniversalSdkType::Phone);

  EXPECT_TRUE(Await(Controller::PhoneRegiste(kPhone, code, kPassword, kPassword)).Ok);
  ASSERT_EQ(signUps.size(), 2u);
  EXPECT_TRUE(signUps[1].Data().IsRenew);

  // A login keeps no password for the next one.
  ASSERT_TRUE(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)).Ok);
  EXPECT_EQ(core.Core().Cache().LastLoginSuccessPassword(), "");
  EXPECT_EQ(core.Core().Cache().LastLoginSuccessAccount(), "");
}

TEST_F(PasswordAccounts, CodesByMailAndByPhoneShareTheirMinute) {
  EXPECT_EQ(Await(Controller::SendEmailCode(kEmail)), (Outcome{true, "Code sent"}));
  EXPECT_THAT(views->Toasts,
              ElementsAre("We sent a mail to your linked e-mail. Confirm the change there", "Code sent"));
  EXPECT_FALSE(core.Backend().Inboxes.Code(kEmail).empty());

  Task<Outcome> tooSoon = Controller::SendSmsCode(kPhone);
  views->Confirm();
  EXPECT_EQ(Await(std::move(tooSoon)), (Outcome{false, "Too many tries. Try again later"}));
  EXPECT_GE(views->LoadingSeconds.back(), 1);
  EXPECT_LT(views->LoadingSeconds.back(), 2);
  EXPECT_EQ(Requests("/UserAuth/SendVerificationCode").size(), 1u);

  core.Advance(TimeSpan::FromSeconds(61));
  const std::string code = CodeSentTo(kPhone);
  std::string wrong = code;
  wrong.back() = wrong.back() == '0' ? '1' : '0';
  EXPECT_EQ(Await(Controller::VerifySmsCode(kPhone, wrong)), (Outcome{false, "Wrong code. Get a new one"}));
  EXPECT_EQ(Await(Controller::VerifySmsCode(kPhone, "12345")), (Outcome{false, "Enter the 6-digit code you received"}));
  EXPECT_EQ(Await(Controller::VerifySmsCode(kPhone, code)), (Outcome{true, "Verified"}));
}

TEST_F(PasswordAccounts, ResetsAForgottenPasswordByMail) {
  core.Backend().Accounts.Add({.Email = kEmail}, "oldpass12");

  EXPECT_EQ(Await(Controller::CommonChangePassword(kEmail, "newpass12", "newpass12", "")),
            (Outcome{true, "We sent a mail to your linked e-mail. Confirm the change there"}));
  ASSERT_EQ(views->Dialogs.size(), 1u);
  EXPECT_EQ(views->Dialogs[0].Title, "Notice");
  ASSERT_TRUE(core.Backend().Inboxes.FollowLink(kEmail));

  EXPECT_TRUE(Await(Controller::EmailOrPhoneLogin(kEmail, "newpass12")).Ok);
}

TEST_F(PasswordAccounts, ChangesNoAccountWithoutALoginOrWithAMalformedAddress) {
  EXPECT_EQ(Await(Controller::CommonChangeAccount(kEmail, kPassword, "123456", kEmail)),
            (Outcome{false, "Sign in first"}));
  EXPECT_EQ(Await(Controller::EmailChangeAccount("ann@", kPassword, "123456")),
            (Outcome{false, "This e-mail cannot be used"}));
  EXPECT_EQ(Await(Controller::BaseChangeAccount(kEmail, kPassword, "123456")), (Outcome{false, "Sign in first"}));
  EXPECT_TRUE(Requests("/UserProfile/UpdatePasswordAuthInfo").empty());

  EXPECT_EQ(Await(Controller::UnbindMac()), (Outcome{false, ""}));
  EXPECT_EQ(views->Toasts.back(), "");
  EXPECT_FALSE(views->LoadingShown);
}

TEST_F(PasswordAccounts, WordsAnUnusableAndATakenAddressEachInItsOwnWayUnlessTheGameWordsThemAlike) {
  core.Backend().Accounts.Add({.Email = kEmail}, kPassword);
  AddPhoneAccount();
  ASSERT_TRUE(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)).Ok);
  ASSERT_TRUE(Await(Controller::SendEmailCode(kEmail)).Ok);
  const std::string code = core.Backend().Inboxes.Code(kEmail);
  const auto refusals = [&] {
    return std::vector{Await(Controller::EmailChangeAccount("ann@", kPassword, code)).Message,
                       Await(Controller::EmailChangeAccount(kEmail, kPassword, code)).Message};
  };

  EXPECT_THAT(refusals(), ElementsAre("This e-mail cannot be used", "This e-mail is taken. Use another one"));
  Localize::Localization::Instance().SetCurrentLanguage("Chinese");
  EXPECT_THAT(refusals(), ElementsAre("邮箱已被使用", "该邮箱被占用，请更换邮箱"));

  // A game's own table that has the key speaks for both.
  const Orvalis::test::TempFolder root;
  assets::AddResourceRoot(root.Path());
  io::ReplaceFile(root / "GameTerms.asset.json", R"({"$type": "TermTable", "languages": ["Chinese"],
      "terms": {"cloudsave/email_already_in_use": {"Chinese": "换个邮箱吧"}}})");
  ASSERT_TRUE(terms::Load("GameTerms"));
  EXPECT_THAT(refusals(), ElementsAre("换个邮箱吧", "换个邮箱吧"));
}

/// A distribution file that leaves out the profiles, the additional rules and the password grant's registration.
constexpr std::string_view kBareDistro = R"({
  "id": "demo", "name": "Demo", "version": "1.4.0",
  "distro": {"id": "store", "name": "Store", "grantTypes": [{"type": "Guest"}, {"type": "Password", "allowLogin": 2}]}})";

class BarePasswordAccounts : public PasswordAccounts {
 protected:
  BarePasswordAccounts() : PasswordAccounts(kBareDistro) {}
};

TEST_F(BarePasswordAccounts, ReadWhatTheDistributionLeavesOutAsTheDefaults) {
  EXPECT_EQ(State().View.RegisterPlaneType, Sdk::RegisterPlaneType::Email);
  EXPECT_TRUE(Manager().AcceptRegisterType(UniversalSdkType::Email));
  EXPECT_FALSE(Manager().AcceptRegisterType(UniversalSdkType::Phone));

  // No complex-password rule, so letters and digits will do.
  EXPECT_TRUE(Await(Controller::EmailRegiste(kEmail, "", kPassword, kPassword)).Ok);
  ASSERT_TRUE(core.Backend().Inboxes.FollowLink(kEmail));
  views->Dialogs.clear();

  // No profile rule asks for a phone, so the login is reported at once.
  EXPECT_TRUE(Await(Controller::EmailOrPhoneLogin(kEmail, kPassword)).Ok);
  EXPECT_THAT(views->Dialogs, IsEmpty());
  EXPECT_THAT(events, ElementsAre("signup ok", "login ok"));

  // Once the rule is written, it holds.
  AccountSdkConfigBuilder(core.Core().GameConfig()).UseComplexPasswordCheck(true);
  EXPECT_FALSE(Await(Controller::EmailRegiste("bob@example.com", "", kPassword, kPassword)).Ok);
  EXPECT_EQ(Requests("/UserAuth/RegisterByEmail").size(), 1u);
}

/// A distribution file that names no grants at all.
constexpr std::string_view kNoGrants = R"({"id": "demo", "name": "Demo", "version": "1.4.0",
                                           "distro": {"id": "store", "name": "Store"}})";

class WithoutGrants : public AccountsTest {
 protected:
  WithoutGrants() : AccountsTest(kNoGrants) {}
};

TEST_F(WithoutGrants, AllowsNoLoginKindAndHasNoDefault) {
  EXPECT_TRUE(Manager().OnlyLoginByOAuth());
  EXPECT_FALSE(Manager().AcceptLoginType(UniversalSdkType::Guest));
  EXPECT_FALSE(Manager().AcceptLoginType(UniversalSdkType::Phone));
  EXPECT_THROW((void)sdk->Login(), ArgumentError);
  EXPECT_EQ(Await(sdk->Login(UniversalSdkType::Google)).Error().Error, LoginErrorCode::InvalidArgument);
}

// The login window's route.

TEST_F(PasswordAccounts, TheWindowsFirstAttemptEndsThePasswordLoginEvenWhenItFails) {
  AddPhoneAccount();
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  EXPECT_THAT(views->Requests, Contains("password login"));

  (void)Await(Controller::EmailOrPhoneLogin(kPhone, "wrongpass1"));
  ASSERT_TRUE(login.IsDone());
  EXPECT_EQ(login.Wait().Error().Error, LoginErrorCode::Unauthenticated);

  // So does an input that is refused before anything is sent, with the code 0.
  Task<LoginGenericResult> again = sdk->Login(UniversalSdkType::Phone).ToTask();
  (void)Await(Controller::EmailOrPhoneLogin("nobody", "12"));
  ASSERT_TRUE(again.IsDone());
  EXPECT_EQ(again.Wait().Error().Error, LoginErrorCode::UserNotExists);

  // Nobody listens any more: the next attempt and the window's closing change no finished login.
  EXPECT_TRUE(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)).Ok);
  Utils::EventSystem::Broadcast(NewUIEventEnum::CloseLoginView);
}

TEST_F(PasswordAccounts, ClosingTheWindowCancelsTheLoginOnce) {
  for (const NewUIEventEnum close : {NewUIEventEnum::CloseLoginView, NewUIEventEnum::CloseCloudSaveView}) {
    SCOPED_TRACE(EnumName(close));
    Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Email).ToTask();
    Utils::EventSystem::Broadcast(close);
    ASSERT_TRUE(login.IsDone());
    EXPECT_EQ(login.Wait().Error().Error, LoginErrorCode::Cancelled);
    Utils::EventSystem::Broadcast(NewUIEventEnum::CloseCloudSaveView);
    Utils::EventSystem::Broadcast(NewUIEventEnum::CloseLoginView);
  }
  EXPECT_EQ(Sdk::SdkEvents::LoginResultAction().Count(), 1u);  // The fixture's own.
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::test
