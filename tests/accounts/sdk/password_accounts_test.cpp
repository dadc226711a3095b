#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"
#include "orvalis/accounts/ui_hooks/common_ui_util.h"
#include "orvalis/accounts/ui_hooks/view_events.h"
#include "orvalis/common/messenger/event_system.h"
#include "tests/accounts/sdk/account_fixture.h"

namespace Orvalis::Services::Accounts::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Controller = AccountSdkController;

constexpr const char* kPhone = "13800138000";
constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "secret123";

class PasswordAccounts : public AccountsTest {
 protected:
  explicit PasswordAccounts(std::string_view distro = kAccountsDistro) : AccountsTest(distro) {}

  /// Asks for a code, confirms the number, and reads the code off the phone.
  std::string CodeSentTo(const std::string& phone) {
    Task<Outcome> sending = Controller::SendSmsCode(phone);
    EXPECT_EQ(views->Dialogs.back().Content, "我们将发送验证码短信到这个号码 +86 " + phone);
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
  EXPECT_THAT(views->Toasts, ElementsAre("验证码已发送"));

  EXPECT_EQ(Await(Controller::PhoneRegiste(kPhone, code, kPassword, kPassword)), (Outcome{true, "注册成功"}));
  EXPECT_EQ(State().Status, Sdk::LoginStatus::RegisteSuccess);
  EXPECT_THAT(events, ElementsAre("signup ok"));

  EXPECT_EQ(Await(Controller::EmailOrPhoneLogin(kPhone, " " + std::string(kPassword) + " ")),
            (Outcome{true, "登录成功"}));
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
  EXPECT_EQ(registered.Message, "验证邮件已发送到邮箱：ann@example.com，请在1h内点击邮件中的链接完成注册");
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  views->Dialogs.clear();
  ASSERT_TRUE(core.Backend().Inboxes.FollowLink(kEmail));

  // The distribution wants a phone, so the login is reported once the player has answered.
  EXPECT_TRUE(Await(Controller::EmailOrPhoneLogin(kEmail, kPassword)).Ok);
  EXPECT_THAT(events, ElementsAre("signup ok"));
  ASSERT_EQ(views->Dialogs.size(), 1u);
  EXPECT_EQ(views->Dialogs[0].Content, "请在30天内绑定实际使用的手机号，若超期未绑定导致账号无法登录，请玩家自行负责");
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

  EXPECT_EQ(Await(Controller::BaseLogin(kEmail, kPassword, false)), (Outcome{true, "登录成功"}));

  EXPECT_EQ(State().Status, Sdk::LoginStatus::LoggedIn);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_THAT(views->Dialogs, IsEmpty());
  EXPECT_THAT(views->Toasts, ElementsAre("登录成功"));
}

TEST_F(PasswordAccounts, ResetsAForgottenPasswordByPhone) {
  AddPhoneAccount("oldpass12");
  const std::string code = CodeSentTo(kPhone);

  EXPECT_EQ(Await(Controller::CommonChangePassword(kPhone, "newpass12", "newpass12", code)),
            (Outcome{true, "密码修改成功"}));
  EXPECT_EQ(Await(Controller::EmailOrPhoneLogin(kPhone, "oldpass12")), (Outcome{false, "登录失败: 账号或密码错误"}));
  EXPECT_TRUE(Await(Controller::EmailOrPhoneLogin(kPhone, "newpass12")).Ok);
}

TEST_F(PasswordAccounts, BindsAPhoneToAnAddressAndSignsThePlayerOutWhenConfirmed) {
  core.Backend().Accounts.Add({.Email = kEmail}, kPassword);
  ASSERT_TRUE(Await(Controller::EmailOrPhoneLogin(kEmail, kPassword)).Ok);
  views->Cancel();  // The guide to bind a phone.
  const std::string code = CodeSentTo(kPhone);

  EXPECT_EQ(Await(Controller::EmailAccountBindPhone(kPhone, kPassword, code)), (Outcome{true, "手机号绑定成功"}));
  EXPECT_EQ(core.Backend().Accounts.Find(kEmail)->Phone, kPhone);
  views->Confirm();
  EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
  EXPECT_THAT(events, Contains("logout"));

  // A second code within the minute is not sent.
  Task<Outcome> again = Controller::SendSmsCode(kPhone);
  views->Confirm();
  EXPECT_EQ(Await(std::move(again)), (Outcome{false, "操作频繁，请稍后重试"}));
}

TEST_F(PasswordAccounts, ChangesThePhoneNumber) {
  AddPhoneAccount();
  ASSERT_TRUE(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)).Ok);
  const std::string code = CodeSentTo("13900139000");

  EXPECT_EQ(Await(Controller::PhoneChangeAccount(kPhone, kPassword, code)), (Outcome{false, "请修改不同的手机号"}));
  EXPECT_EQ(Await(Controller::PhoneChangeAccount("13900139000", kPassword, code)), (Outcome{true, "账户修改成功"}));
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
  EXPECT_EQ(views->Toasts.back(), "登录失败: 账号或密码错误");
}

TEST_F(PasswordAccounts, ABanShowsItsReasonAndIsKeptOnTheUser) {
  const auto uid = AddPhoneAccount();
  core.Backend().Accounts.Ban(uid, TimeSpan::FromHours(24), "Cheating");

  const Outcome outcome = Await(Controller::EmailOrPhoneLogin(kPhone, kPassword));

  EXPECT_FALSE(outcome.Ok);
  ASSERT_EQ(views->Dialogs.size(), 1u);
  EXPECT_EQ(views->Dialogs[0].Title, "登录失败");
  EXPECT_EQ(views->Dialogs[0].Content, "Cheating");
  EXPECT_TRUE(State().User.Banned);
  EXPECT_EQ(State().User.Id, uid);
  EXPECT_EQ(State().User.RemainingBanTime, 24 * 3600);
}

TEST_F(PasswordAccounts, AnAccountAwaitingDeletionCanBeReactivated) {
  const auto uid = AddPhoneAccount();
  core.Backend().Accounts.RequestDeletion(uid);

  EXPECT_EQ(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)), (Outcome{false, "登录失败"}));
  ASSERT_EQ(views->Dialogs.size(), 1u);
  EXPECT_EQ(views->Dialogs[0].ConfirmText, "重新激活账号");
  views->Confirm();
  core.AdvanceUntil([&] { return !views->Toasts.empty() && views->Toasts.back() == "您的账号已激活成功"; });

  EXPECT_TRUE(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)).Ok);
}

TEST_F(PasswordAccounts, AnUnknownAccountIsOfferedTheRegistration) {
  std::vector<std::string> suggested;
  Utils::CloudSaveUiUtil::SetRegisteViewAccountAction() +=
      [&](const std::string& account) { suggested.push_back(account); };

  EXPECT_FALSE(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)).Ok);

  ASSERT_EQ(views->Dialogs.size(), 1u);
  EXPECT_EQ(views->Dialogs[0].Content, "该账号未注册，请注册后重新登录");
  EXPECT_THAT(suggested, ElementsAre(kPhone));
}

TEST_F(PasswordAccounts, TheDefaultLoginUsesTheStoredCredentialsOnlyWhenBothAreThere) {
  AddPhoneAccount();
  Core::SdkCache& cache = core.Core().Cache();
  cache.SetLastLoginSuccessAccount(kPhone);
  EXPECT_EQ(Await(Controller::DefaultLogin()), (Outcome{false, "默认登录失败：没有缓存数据"}));
  EXPECT_TRUE(Requests("/UserAuth/Login").empty());

  cache.SetLastLoginSuccessPassword(kPassword);
  EXPECT_TRUE(Await(Controller::DefaultLogin()).Ok);
  EXPECT_EQ(Controller::LogoutAll(), (Outcome{true, "退出登录成功"}));
  EXPECT_EQ(Controller::LogoutAll(), (Outcome{true, "退出登录成功"}));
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
  EXPECT_EQ(Await(Controller::EmailOrPhoneLogin("nobody", "12")), (Outcome{false, "密码长度过短，至少需要6位"}));
  EXPECT_EQ(Await(Controller::PhoneRegiste(kEmail, "", kPassword, kPassword)),
            (Outcome{false, "手机号格式不正确，请输入正确的手机号格式"}));
  EXPECT_EQ(Await(Controller::EmailRegiste(kEmail, "", kPassword, "other1234")),
            (Outcome{false, "两次输入密码不一致，请检查密码"}));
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

  // Without a term table a wrong code has no words.
  EXPECT_EQ(Await(Controller::PhoneRegiste(kPhone, wrong, kPassword, kPassword)), (Outcome{false, ""}));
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
  EXPECT_EQ(Await(Controller::SendEmailCode(kEmail)), (Outcome{true, "验证码已发送"}));
  EXPECT_THAT(views->Toasts, ElementsAre("已发送邮件到绑定的邮箱，请在邮箱中确认修改操作", "验证码已发送"));
  EXPECT_FALSE(core.Backend().Inboxes.Code(kEmail).empty());

  Task<Outcome> tooSoon = Controller::SendSmsCode(kPhone);
  views->Confirm();
  EXPECT_EQ(Await(std::move(tooSoon)), (Outcome{false, "操作频繁，请稍后重试"}));
  EXPECT_GE(views->LoadingSeconds.back(), 1);
  EXPECT_LT(views->LoadingSeconds.back(), 2);
  EXPECT_EQ(Requests("/UserAuth/SendVerificationCode").size(), 1u);

  core.Advance(TimeSpan::FromSeconds(61));
  const std::string code = CodeSentTo(kPhone);
  std::string wrong = code;
  wrong.back() = wrong.back() == '0' ? '1' : '0';
  EXPECT_EQ(Await(Controller::VerifySmsCode(kPhone, wrong)), (Outcome{false, "验证码错误，请重新获取验证码"}));
  EXPECT_EQ(Await(Controller::VerifySmsCode(kPhone, "12345")), (Outcome{false, "请输入您收到的六位数字验证码"}));
  EXPECT_EQ(Await(Controller::VerifySmsCode(kPhone, code)), (Outcome{true, "验证成功"}));
}

TEST_F(PasswordAccounts, ResetsAForgottenPasswordByMail) {
  core.Backend().Accounts.Add({.Email = kEmail}, "oldpass12");

  EXPECT_EQ(Await(Controller::CommonChangePassword(kEmail, "newpass12", "newpass12", "")),
            (Outcome{true, "已发送邮件到绑定的邮箱，请在邮箱中确认修改操作"}));
  ASSERT_EQ(views->Dialogs.size(), 1u);
  EXPECT_EQ(views->Dialogs[0].Title, "通知");
  ASSERT_TRUE(core.Backend().Inboxes.FollowLink(kEmail));

  EXPECT_TRUE(Await(Controller::EmailOrPhoneLogin(kEmail, "newpass12")).Ok);
}

TEST_F(PasswordAccounts, ChangesNoAccountWithoutALoginOrWithAMalformedAddress) {
  EXPECT_EQ(Await(Controller::CommonChangeAccount(kEmail, kPassword, "123456", kEmail)),
            (Outcome{false, "您尚未登录，请先登录"}));
  EXPECT_EQ(Await(Controller::EmailChangeAccount("ann@", kPassword, "123456")), (Outcome{false, "邮箱已被使用"}));
  EXPECT_EQ(Await(Controller::BaseChangeAccount(kEmail, kPassword, "123456")),
            (Outcome{false, "您尚未登录，请先登录"}));
  EXPECT_TRUE(Requests("/UserProfile/UpdatePasswordAuthInfo").empty());

  EXPECT_EQ(Await(Controller::UnbindMac()), (Outcome{false, ""}));
  EXPECT_EQ(views->Toasts.back(), "");
  EXPECT_FALSE(views->LoadingShown);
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
