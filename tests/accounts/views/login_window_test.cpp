/*
 * Plays the login window through clicks and typed text: consent, remembered accounts, e-mail
 * registration, and the answers to banned, unknown or soon to be deleted accounts. Login starts as
 * a task and a frame brings up its view; the task is finished by a success, by a refusal or by the
 * exit button. After a refusal the window stays open, and a later click can still log the player
 * in, which is then seen in the state manager. Requests are counted at the test server, and
 * Restart checks what outlives a session. Fixtures with their own distribution string cover
 * windows with other features.
 */
#include <boost/json.hpp>

#include "orvalis/accounts/ui_hooks/view_events.h"
#include "orvalis/accounts/views/account_dropdown.h"
#include "orvalis/accounts/views/internal/login_views.h"
#include "orvalis/common/messenger/event_system.h"
#include "orvalis/platform/device/preferences.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "tests/accounts/views/views_fixture.h"

namespace Orvalis::Services::Accounts::Sdk::UI::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPhone = "13800138000";
constexpr const char* kPassword = "secret123";

constexpr const char* kLoginView = "AccountLoginView";
constexpr const char* kAccountField = "AccountLoginView/AccountLoginContent/AccountContent/AccountInputField";
constexpr const char* kPasswordField = "AccountLoginView/AccountLoginContent/PasswordContent/PasswordInputField";
constexpr const char* kToggle = "AccountLoginView/AccountLoginContent/PrivacyTog";
constexpr const char* kRedFrame = "AccountLoginView/AccountLoginContent/PrivacyTog/Background_Red";
constexpr const char* kLoginBtn = "AccountLoginView/AccountLoginContent/LoginBtn";
constexpr const char* kDropdown = "AccountLoginView/AccountLoginContent/AccountContent/AccountDropdown";

using LoginWindow = AccountViewsTest;

TEST_F(LoginWindow, APhoneAccountLogsInByClicksOnceThePlayerHasConsented) {
  // The account must exist in the backend beforehand; the login view does not create it.
  core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  core.Frame();
  EXPECT_TRUE(player.Sees(kLoginView));
  EXPECT_FALSE(player.Sees("EmailLoginRegisteView"));
  Orvalis::test::Snapshot("login");

  player.Fill(At(kAccountField), kPhone);
  player.Fill(At(kPasswordField), kPassword);
  // One bullet for each of the nine characters of "secret123": the field masks what it shows.
  EXPECT_EQ(player.Read(At(kPasswordField)), "•••••••••");

  // Without consent the panel shakes and comes back, the red frame blinks and stays, and nothing is sent.
  const auto panel = At("AccountLoginView/AccountLoginContent")->GetComponent<ui::Rectangle>();
  // The resting place is noted before the first click, so the test can tell both that the panel
  // moved and that it came back exactly.
  const Vector2 home = panel->AnchoredPosition();
  player.Click(At(kLoginBtn));
  // The second click falls within the reminder started by the first and must not start another.
  player.Click(At(kLoginBtn));
  bool moved = false;
  int blinks = 0;
  bool shown = player.Sees(At(kRedFrame));
  // 100 steps of 20 ms watch two seconds, fine enough to see the frame go on and off and the panel
  // leave its place.
  for (int step = 0; step < 100; ++step) {
    core.Advance(20ms);
    moved = moved || panel->AnchoredPosition() != home;
    const bool now = player.Sees(At(kRedFrame));
    // Counts changes from hidden to shown. Starting from the state before the loop keeps a frame
    // that is already on from being counted as a blink.
    if (now && !shown) ++blinks;
    shown = now;
  }
  // One reminder runs, however often the player clicks meanwhile.
  EXPECT_TRUE(moved);
  EXPECT_EQ(blinks, 3);
  EXPECT_EQ(panel->AnchoredPosition(), home);
  EXPECT_TRUE(player.Sees(At(kRedFrame)));
  EXPECT_EQ(Sent("/UserAuth/Login"), 0u);
  Orvalis::test::Snapshot("reminded");

  // Giving consent clears the warning at once, and the same login button now sends the one
  // request.
  player.Click(At(kToggle));
  EXPECT_FALSE(player.Sees(At(kRedFrame)));
  player.Click(At(kLoginBtn));
  const LoginGenericResult result = Await(std::move(login));
  EXPECT_TRUE(result.IsOk());
  EXPECT_EQ(Sent("/UserAuth/Login"), 1u);
  EXPECT_FALSE(player.Sees(kLoginView));
}

// The account field takes a phone number or an e-mail address, and its icon shows which of them it holds.
TEST_F(LoginWindow, TheAccountIconFollowsTheKindOfAccountInTheField) {
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  core.Frame();
  // Collects all icons that show, so the checks also fail if two are visible together.
  const auto shownIcons = [&] {
    std::vector<std::string> shown;
    for (const char* kind : {"Anyone", "Phone", "Mail"}) {
      if (player.Sees(std::string(kAccountField) + "/Image/" + kind)) shown.push_back(kind);
    }
    return shown;
  };
  EXPECT_THAT(shownIcons(), testing::ElementsAre("Anyone"));
  // Seven digits are not yet a phone number and count as neither kind, like an empty field. The
  // empty case comes last and also checks that the icon goes back.
  const std::pair<const char*, const char*> cases[] = {
      {kPhone, "Phone"}, {"ann@example.com", "Mail"}, {"1380013", "Anyone"}, {"", "Anyone"}};
  for (const auto& [account, icon] : cases) {
    SCOPED_TRACE(account);
    player.Fill(At(kAccountField), account);
    EXPECT_THAT(shownIcons(), testing::ElementsAre(icon));
  }
  // A used account that the window puts into the field counts as much as one typed.
  Window()->LoginViewOfPhoneOrEmail()->SetAccount(kPhone);
  core.Frame();
  EXPECT_THAT(shownIcons(), testing::ElementsAre("Phone"));
}

TEST_F(LoginWindow, TheUsedAccountsComeBackAfterARestartNewestFirst) {
  // Called for what it sets up, its result being dropped; it comes before the broadcasts that fill
  // the list of used accounts.
  Window();
  // The address sent twice moves to the front and is not listed twice: after the third broadcast
  // the order is ann, 13900139000, and after the fourth bob, ann, 13900139000.
  for (const char* account : {"ann@example.com", "13900139000", "ann@example.com", "bob@example.com"}) {
    Utils::EventSystem::Broadcast(NewUIEventEnum::AddUseAccount, std::string(account));
  }
  // From here on the list can come from storage alone.
  Restart();
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  core.Frame();
  // An empty account field gets the newest.
  EXPECT_EQ(player.Read(At(kAccountField)), "bob@example.com");

  player.Click(At(kDropdown));
  ASSERT_TRUE(At(std::string(kDropdown) + "/List"));
  // Items are numbered from 0, and item 0 is the newest, bob; so ann is item 1 and the phone
  // number item 2.
  EXPECT_EQ(player.Read(At(std::string(kDropdown) + "/List/Viewport/Content/Item 1")), "ann@example.com");
  EXPECT_EQ(player.Read(At(std::string(kDropdown) + "/List/Viewport/Content/Item 2")), "13900139000");
  // The list hangs below the account field, as wide as it, edge to edge.
  const ui::Rect list = At(std::string(kDropdown) + "/List")->GetComponent<ui::Rectangle>()->ScreenBounds();
  const ui::Rect field = At(kAccountField)->GetComponent<ui::Rectangle>()->ScreenBounds();
  EXPECT_NEAR(list.Height, 150, 1);
  // The edges are compared with a tolerance of half a pixel, since the bounds are floating-point
  // values.
  EXPECT_NEAR(list.X, field.X, 0.5f);
  EXPECT_NEAR(list.Width, field.Width, 0.5f);
  Orvalis::test::Snapshot("open list");
  player.Click(At(std::string(kDropdown) + "/List/Viewport/Content/Item 2"));
  EXPECT_EQ(player.Read(At(kAccountField)), "13900139000");

  // A successful login puts its account on top again.
  core.Backend().Accounts.Add({.Phone = "13900139000"}, kPassword);
  player.Fill(At(kPasswordField), kPassword);
  player.Click(At(kToggle));
  player.Click(At(kLoginBtn));
  EXPECT_TRUE(Await(std::move(login)).IsOk());
  // Before the login the order was bob, ann, 13900139000. The account used now moves to the front
  // and the others keep their order.
  EXPECT_EQ(core.Core().Cache().UsedAccounts(),
            (std::vector<std::string>{"13900139000", "bob@example.com", "ann@example.com"}));
}

// A list that no longer reads, as a torn save or another build may leave it, is no list: the window opens, a login
// lists its account in its place, and the next start reads that back.
TEST_F(LoginWindow, AUsedAccountsListThatDoesNotReadIsNoListAndTheNextLoginReplacesIt) {
  // The storage key ends in the cache's id, so it is taken from the running cache and then used to
  // plant broken values.
  const std::string key = "UsedAccounts#" + core.Core().Cache().CacheId();
  core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  // Two ways of not being a list: text that is not JSON at all, and valid JSON that holds an
  // object in place of an array.
  for (const char* stored : {"[[[{", R"({"a":5})"}) {
    SCOPED_TRACE(stored);
    // Removes what the round before has stored, so each broken value is met by an otherwise empty
    // store.
    preferences::DeleteAll();
    preferences::SetString(key, stored);
    // The restart makes the window meet the planted value as a new session would. The console is
    // cleared after it, so the error expected below is one that comes later.
    Restart();
    core.Console().Clear();

    Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
    core.Frame();
    ASSERT_TRUE(player.Sees(kLoginView));
    // The unreadable value yields an empty list of options, and the window opens as usual.
    EXPECT_THAT(At(kDropdown)->GetComponent<ui::Dropdown>()->Options(), testing::IsEmpty());
    player.Fill(At(kAccountField), kPhone);
    player.Fill(At(kPasswordField), kPassword);
    player.Click(At(kToggle));
    player.Click(At(kLoginBtn));
    EXPECT_TRUE(Await(std::move(login)).IsOk());
    // Exactly one error, and it names the key: the damage is reported once and not again on later
    // access in the session.
    EXPECT_THAT(core.Console().Errors(), testing::ElementsAre(testing::HasSubstr(key)));

    // Reads the list back from storage: it holds the account of the login alone, so the broken
    // value has been replaced.
    Restart();
    EXPECT_THAT(core.Core().Cache().UsedAccounts(), testing::ElementsAre(kPhone));
  }
}

TEST_F(LoginWindow, ExitClosesTheLoginAndTheResetLinkCarriesTheAccount) {
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  core.Frame();
  std::vector<std::string> opened;
  // The listener refers to a local variable by reference and is registered before the click that
  // raises the event.
  Utils::EventSystem::AddListener<std::string>(NewUIEventEnum::OpenChangeAccountPasswordView,
                                               [&](const std::string& account) { opened.push_back(account); });
  player.Fill(At(kAccountField), kPhone);
  player.Click(At("AccountLoginView/AccountLoginContent/SundryContent/GotoChangePasswordViewBtn"));
  EXPECT_THAT(opened, testing::ElementsAre(kPhone));
  EXPECT_FALSE(player.Sees(kLoginView));
  // A phone number is reset by a code.
  EXPECT_EQ(player.Read("AccountChangePasswordView/Content/AccountInputField"), kPhone);
  EXPECT_TRUE(player.Sees("AccountChangePasswordView/Content/SendSmsContent"));
  Orvalis::test::Snapshot("reset");

  // Nobody is logged in, so the way back leads to the login view.
  player.Click("AccountChangePasswordView/Title/ExitBtn");
  EXPECT_TRUE(player.Sees(kLoginView));
  // The login has stayed pending through the trip to the reset view and back; this exit ends it
  // with Cancelled.
  player.Click("AccountLoginView/Title/ExitBtn");
  const LoginGenericResult result = Await(std::move(login));
  ASSERT_FALSE(result.IsOk());
  EXPECT_EQ(result.Error().Error, LoginErrorCode::Cancelled);
  EXPECT_FALSE(player.Sees(kLoginView));
}

/// Only e-mail addresses, without the consent, with a password that changes once and a partner's logo.
constexpr std::string_view kEmailDistro = R"({
  "id": "demo", "name": "Demo", "version": "1.4.0",
  "distro": {"id": "store", "name": "Store", "showPrivacyPolicy": 1,
    "grantTypes": [{"type": "Password", "allowLogin": 0, "allowRegister": {"accountType": 0}}],
    "profiles": {"password": {"editable": 2}, "vn_logo": {"required": true}}}})";

class EmailLogin : public AccountViewsTest {
 protected:
  EmailLogin() : AccountViewsTest(kEmailDistro) {}
};

constexpr const char* kEmailView = "EmailLoginRegisteView";
constexpr const char* kLoginPanel = "EmailLoginRegisteView/EmailLoginRegisteContent/LoginView";
constexpr const char* kRegistePanel = "EmailLoginRegisteView/EmailLoginRegisteContent/RegisteView";

TEST_F(EmailLogin, RegistersOnItsOwnPanelAndComesBackToLogIn) {
  sdk->SwitchLanguage("Chinese");
  // A tall screen and the longer way through registration; both are set before the login, so the
  // view opens with them.
  core.Device().SetScreen({720, 1280, ScreenOrientation::Portrait, {0, 0, 720, 1280}});
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Email).ToTask();
  core.Frame();
  EXPECT_TRUE(player.Sees(kEmailView));
  EXPECT_FALSE(player.Sees(kLoginView));
  // No consent asked here, no reset for a password that may change once, and the partner's logo.
  EXPECT_FALSE(player.Sees(std::string(kLoginPanel) + "/PrivacyTog"));
  EXPECT_FALSE(player.Sees(std::string(kLoginPanel) + "/GotoChangePasswordBtn"));
  EXPECT_TRUE(player.Sees("EmailLoginRegisteView/Title/vn_cp_icon"));
  EXPECT_EQ(player.Read("EmailLoginRegisteView/Title/Text"), "登录");
  Orvalis::test::Snapshot("login");

  player.Click(std::string(kLoginPanel) + "/RegisteViewBtn");
  EXPECT_EQ(player.Read("EmailLoginRegisteView/Title/Text"), "注册");
  // The explanation shows while the icon is held and has to go on release.
  player.Hold(std::string(kRegistePanel) + "/RegisteEmailContent/infoBtn");
  EXPECT_EQ(player.Read(std::string(kRegistePanel) + "/RegisteEmailContent/Explain"),
            "账号仅支持邮箱输入，且确保为有效正确的邮箱");
  Orvalis::test::Snapshot("explained");
  player.Release();
  EXPECT_FALSE(player.Sees(std::string(kRegistePanel) + "/RegisteEmailContent/Explain"));

  player.Fill(std::string(kRegistePanel) + "/RegisteEmailContent/RegisteEmailInputField", "ann@example.com");
  player.Fill(std::string(kRegistePanel) + "/RegistePasswordContent/RegistePasswordInputField", kPassword);
  // Differs from the password on purpose, to bring up the mark for an unequal confirmation.
  player.Fill(std::string(kRegistePanel) + "/RegisteConfirmPasswordInputField", "other1234");
  player.Click(std::string(kRegistePanel) + "/RegisteBtn");
  core.RunUntil(
      [&] { return player.Sees(std::string(kRegistePanel) + "/RegisteConfirmPasswordInputField/DiffImage"); });
  Orvalis::test::Snapshot("differing");
  // The mark goes by itself within 2.5 seconds, without the player changing anything.
  core.Advance(2500ms);
  EXPECT_FALSE(player.Sees(std::string(kRegistePanel) + "/RegisteConfirmPasswordInputField/DiffImage"));

  player.Fill(std::string(kRegistePanel) + "/RegisteConfirmPasswordInputField", kPassword);
  player.Click(std::string(kRegistePanel) + "/RegisteBtn");
  // A successful registration does not log in: it leads to the login panel, with the new address
  // filled in.
  core.RunUntil([&] { return player.Sees(kLoginPanel); });
  EXPECT_EQ(player.Read(std::string(kLoginPanel) + "/LoginEmailInputField"), "ann@example.com");
  // The mail is on its way.
  Orvalis::test::Snapshot("mail sent");
  // The dialog about the mail lies over the window and has to be closed before the panels can be
  // clicked.
  player.Click("AccountsCanvas/UIWindowDialog/DialogContent/Btns/AgreeBtn");

  // Back from the register panel to the login panel, and from there out.
  player.Click(std::string(kLoginPanel) + "/RegisteViewBtn");
  // The same button does two things: on the register panel it goes back to the login panel, and
  // there it closes the window, which ends the task without a login.
  player.Click("EmailLoginRegisteView/Title/ExitBtn");
  EXPECT_TRUE(player.Sees(kLoginPanel));
  player.Click("EmailLoginRegisteView/Title/ExitBtn");
  EXPECT_FALSE(Await(std::move(login)).IsOk());
  EXPECT_FALSE(player.Sees(kEmailView));
}

TEST_F(LoginWindow, ARemoveButtonTakesAnEntryOutOfTheShownListOnly) {
  Window();
  // Sent in reverse, because the newest comes first: the list then reads a, b, c.
  for (const char* account : {"c@example.com", "b@example.com", "a@example.com"}) {
    Utils::EventSystem::Broadcast(NewUIEventEnum::AddUseAccount, std::string(account));
  }
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  core.Frame();
  // The remove buttons all edit one dropdown, the last one given them.
  const auto dropdown = At(kDropdown)->GetComponent<ui::Dropdown>();
  DropDownItemRemove::SetDropDown(dropdown);
  // Opening the list creates the items, and the paths used below do not exist before.
  player.Click(At(kDropdown));
  const std::string list = std::string(kDropdown) + "/List/Viewport/Content/";
  // The entries' template stands first and has a remove button too, which has no entry to remove.
  At(list + "Item/Button")->GetComponent<DropDownItemRemove>()->RemoveDropDownItem();
  At(list + "Item 1/Button")->GetComponent<DropDownItemRemove>()->RemoveDropDownItem();
  EXPECT_THAT(dropdown->Options(), testing::ElementsAre("a@example.com", "c@example.com"));
  // Removing an entry closes the list and opens it again a little later, so that it is shown with
  // the remaining entries; hence one check before the wait and one after.
  EXPECT_FALSE(dropdown->IsOpen());
  core.Advance(300ms);
  EXPECT_TRUE(dropdown->IsOpen());
  // The stored accounts still include b: the removal changes what the dropdown offers and not what
  // is remembered.
  EXPECT_THAT(core.Core().Cache().UsedAccounts(),
              testing::ElementsAre("a@example.com", "b@example.com", "c@example.com"));
}

TEST_F(LoginWindow, AThirdQuickLoginSendsNothing) {
  core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  core.Frame();
  player.Click(At(kToggle));
  player.Fill(At(kAccountField), kPhone);
  // Two refused logins use up the quick tries. Each round waits for its own request, by count, and
  // for the loading window to go, so that the next click reaches the button.
  for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
    player.Fill(At(kPasswordField), "wrongpass1");
    player.Click(At(kLoginBtn));
    core.AdvanceUntil([&] { return Sent("/UserAuth/Login") == attempt && !core->Find("AccountsCanvas/ui_loading"); });
  }
  // The password is right this time, so the missing request comes from the wait between logins and
  // not from the data.
  player.Fill(At(kPasswordField), kPassword);
  player.Click(At(kLoginBtn));
  core.Advance(1s);
  // Still the two requests of the loop: the third click has not reached the server.
  EXPECT_EQ(Sent("/UserAuth/Login"), 2u);
  // The window stays for another try, behind a loading window that takes every click until the wait is over.
  EXPECT_TRUE(player.Sees(kLoginView));
  EXPECT_EQ(player.Read(At(kAccountField)), kPhone);
  EXPECT_TRUE(core->Find("AccountsCanvas/ui_loading"));
  EXPECT_FALSE(player.CanClick(At(kLoginBtn)));
  // With the second already waited, 5.5 s have passed since the click, and the loading window has
  // gone.
  core.Advance(4500ms);
  EXPECT_FALSE(core->Find("AccountsCanvas/ui_loading"));
  // The refused click has answered the pending login already; the next one logs in.
  EXPECT_FALSE(Await(std::move(login)).IsOk());
  player.Click(At(kLoginBtn));
  // The first login's task is finished, so the later success is read from the state manager and
  // not from a task.
  core.RunUntil([&] { return sdk->StateManager()->State->Status == LoginStatus::LoggedIn; });
  EXPECT_EQ(Sent("/UserAuth/Login"), 3u);
}

TEST_F(LoginWindow, AStoredAccountAndPasswordLogInAsSoonAsTheViewShows) {
  core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  // Account and password are put into the cache before the login starts, because the view uses
  // them as it appears. No click follows in this test, and a single request is expected.
  core.Core().Cache().SetLastLoginSuccessAccount(kPhone);
  core.Core().Cache().SetLastLoginSuccessPassword(kPassword);
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  EXPECT_TRUE(Await(std::move(login)).IsOk());
  EXPECT_EQ(Sent("/UserAuth/Login"), 1u);
}

TEST_F(LoginWindow, ABannedAccountIsToldSoInADialog) {
  const std::int64_t uid = core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  core.Backend().Accounts.Ban(uid, std::chrono::hours(24), "Cheating");
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  core.Frame();
  player.Fill(At(kAccountField), kPhone);
  player.Fill(At(kPasswordField), kPassword);
  player.Click(At(kToggle));
  player.Click(At(kLoginBtn));
  EXPECT_FALSE(Await(std::move(login)).IsOk());
  // The task may finish before the dialog is up, so the dialog is awaited separately.
  core.RunUntil([&] { return player.Sees("AccountsCanvas/UIWindowDialog"); });
  Orvalis::test::Snapshot("banned");
  // The dialog blocks the window behind it until it is agreed to; after that the player can try
  // again.
  EXPECT_FALSE(player.CanClick(At(kLoginBtn)));
  player.Click("AccountsCanvas/UIWindowDialog/DialogContent/Btns/AgreeBtn");
  EXPECT_TRUE(player.CanClick(At(kLoginBtn)));
}

TEST_F(LoginWindow, AnAccountAwaitingDeletionIsReactivatedByItsToken) {
  const std::int64_t uid = core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  // The account still exists but is marked for deletion, so a login with the right password is
  // refused and offers a way back.
  core.Backend().Accounts.RequestDeletion(uid);
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  core.Frame();
  player.Fill(At(kAccountField), kPhone);
  player.Fill(At(kPasswordField), kPassword);
  player.Click(At(kToggle));
  player.Click(At(kLoginBtn));
  core.RunUntil([&] { return player.Sees("AccountsCanvas/UIWindowDialog"); });
  EXPECT_FALSE(player.CanClick(At(kLoginBtn)));
  Orvalis::test::Snapshot("deactivating");

  player.Click("AccountsCanvas/UIWindowDialog/DialogContent/Btns/AgreeBtn");
  // The request follows the agreeing click with a delay; its body can be read once it has been
  // counted.
  core.RunUntil([&] { return Sent("/UserAuth/CancelDeactivationRequest") == 1; });
  const auto body = boost::json::parse(core.Server().LastRequest("/UserAuth/CancelDeactivationRequest").Body);
  // The token comes with the refused login and has to be handed back by the client; an empty one
  // would mean that it was lost on the way.
  EXPECT_FALSE(body.at("deactivationToken").as_string().empty());
  // The backend lifts the deletion only for the token it gave with its refusal.
  core.RunUntil([&] { return core.Backend().Accounts.Get(uid).DeactivatedAt == 0; });

  // Reactivated, the account logs in again from the same window.
  EXPECT_FALSE(Await(std::move(login)).IsOk());
  // Leaves time between the refused login and the next, since logins in quick succession are held
  // back.
  core.Advance(6s);
  player.Click(At(kLoginBtn));
  core.RunUntil([&] { return sdk->StateManager()->State->Status == LoginStatus::LoggedIn; });
}

// The login panel passes an address that the backend does not know to the register panel, where
// the player finds it filled in.
TEST_F(EmailLogin, AnUnknownAddressIsOfferedOnceForRegistration) {
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Email).ToTask();
  core.Frame();
  player.Fill(std::string(kLoginPanel) + "/LoginEmailInputField", "new@example.com");
  player.Fill(std::string(kLoginPanel) + "/LoginPasswordInputField", kPassword);
  player.Click(std::string(kLoginPanel) + "/LoginBtn");
  // The refusal ends the task, while the window stays open and asks by dialog whether to register.
  EXPECT_FALSE(Await(std::move(login)).IsOk());
  core.RunUntil([&] { return player.Sees("AccountsCanvas/UIWindowDialog"); });
  player.Click("AccountsCanvas/UIWindowDialog/DialogContent/Btns/AgreeBtn");
  const std::string field = std::string(kRegistePanel) + "/RegisteEmailContent/RegisteEmailInputField";
  // Shown afresh, the view offers the address no more.
  for (const char* offered : {"new@example.com", ""}) {
    player.Click(std::string(kLoginPanel) + "/RegisteViewBtn");
    EXPECT_EQ(At(field)->GetComponent<ui::InputField>()->GetText(), offered);
    player.Click("EmailLoginRegisteView/Title/ExitBtn");
    Window()->OpenLoginView("");
    core.Frame();
  }
}

/// Phones and e-mails, with registration closed and no word of why.
constexpr std::string_view kClosedDistro = R"({
  "id": "demo", "name": "Demo", "version": "1.4.0",
  "distro": {"id": "store", "name": "Store", "showPrivacyPolicy": 0,
    "grantTypes": [{"type": "Password", "allowLogin": 2, "allowRegister": {"accountType": 2, "disabled": true}}]}})";

// Uses a distribution whose registration is disabled, while logins remain open for both kinds of
// account.
class ClosedRegistration : public AccountViewsTest {
 protected:
  ClosedRegistration() : AccountViewsTest(kClosedDistro) {}
};

TEST_F(ClosedRegistration, TheRegisterLinkOnlySaysSoForTwoSeconds) {
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  core.Frame();
  player.Click("AccountLoginView/AccountLoginContent/SundryContent/GotoPhoneRegisteViewBtn");
  core.Frame();
  // Reads the texts of the toasts on the screen at the time of the call, so it serves both to find
  // the message and to see it gone.
  const auto toasts = [&] {
    std::vector<std::string> texts;
    for (const auto& toast : core->FindComponents<Utils::UI::UITempMsg>()) texts.push_back(toast->Label()->GetText());
    return texts;
  };
  // The link stays clickable and answers with a toast; the login view remains and no registration
  // view opens.
  EXPECT_THAT(toasts(), testing::ElementsAre("Sign-up is closed for now"));
  EXPECT_TRUE(player.Sees(kLoginView));
  EXPECT_FALSE(player.Sees("PhoneRegisteView"));
  // No reset link without a password profile that may change.
  EXPECT_FALSE(player.Sees("AccountLoginView/AccountLoginContent/SundryContent/GotoChangePasswordViewBtn"));
  // The snapshot is taken half a second in, with the toast still up. Two more seconds make 2.5 in
  // all, past the time that it stays.
  core.Advance(500ms);
  Orvalis::test::Snapshot("closed");
  core.Advance(2000ms);
  EXPECT_THAT(toasts(), testing::IsEmpty());
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::Sdk::UI::test
