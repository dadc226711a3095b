/*
 * Checks the account page: which rows and buttons a user gets, how values are masked and
 * explained, where its buttons lead, and how it is laid out on wide and tall screens. A test adds
 * a user to the backend, logs in through LogIn, calls ShowAccountData and lets two frames pass
 * before it looks. ShownButtons turns the visible buttons into a list that the tests compare, and
 * ListenForResets records the account that a password reset is asked for. The layout tests measure
 * bounds on the screen and read pixels from a snapshot.
 */
#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/state/sdk_events.h"
#include "orvalis/accounts/ui_hooks/notices.h"
#include "orvalis/accounts/ui_hooks/view_events.h"
#include "orvalis/accounts/views/account_information_view.h"
#include "orvalis/common/messenger/event_system.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "tests/accounts/views/views_fixture.h"
#include "tests/view_kit/toast_checks.h"

namespace Orvalis::Services::Accounts::Sdk::UI::test {
namespace {

using testing::ElementsAre;

constexpr const char* kPhone = "13800138000";
constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "secret123";
constexpr const char* kRows = "AccountInformationView/EmailLoginRegisteContent/";
constexpr const char* kButtons = "AccountInformationView/BtnContent/";

std::string Row(const char* path) { return std::string(kRows) + path; }
std::string Button(const char* name) { return std::string(kButtons) + name; }

class InformationView : public AccountViewsTest {
 protected:
  void LogIn(const std::string& account) {
    ASSERT_TRUE(Await(AccountSdkController::EmailOrPhoneLogin(account, kPassword)).Ok);
    core.Frame();
  }

  /// The names of the buttons that show.
  std::vector<std::string> ShownButtons() {
    std::vector<std::string> shown;
    for (const char* name : {"ChangeEmailBtn", "ChangePasswordBtn", "ChangePhoneBtn", "BindPhoneBtn", "BindAppleBtn",
                             "BindGoogleBtn", "LogOutBtn"}) {
      if (player.Sees(At(Button(name)))) shown.push_back(name);
    }
    return shown;
  }

  // Accounts carried by the reset event, in order of arrival; stays empty until ListenForResets
  // has been called.
  std::vector<std::string> resets;

  // Has to run before the click that raises the event. The listener holds this fixture's address
  // and adds to resets.
  void ListenForResets() {
    Utils::EventSystem::AddListener<std::string>(NewUIEventEnum::OpenChangeAccountPasswordView,
                                                 [this](const std::string& account) { resets.push_back(account); });
  }
};

TEST_F(InformationView, APhoneUserSeesHerRowsAndTheButtonsHerDistributionAllows) {
  core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  LogIn(kPhone);
  // Both hooks are set before the page opens, since it takes the device id and the masked values
  // from them when it is shown.
  Sdk::SdkEvents::OnGetLocalDeviceId() += [] { return std::string("device-7"); };
  AccountInformationView::FixDataString() += [](AccountInformationView::DataType, std::string value) {
    // Masks values of 11 characters: "13800138000" keeps "138" and "8000", with four coloured
    // stars for the middle "0013". For any other length it returns an empty string.
    return value.size() == 11 ? value.substr(0, 3) + "<color=#F57884>****</color>" + value.substr(7) : std::string();
  };
  sdk->ShowAccountData();
  core.Frames(2);
  // Read gives the text without its colour tags.
  EXPECT_EQ(player.Read(Row("PhoneNumberContent/PhoneNumberInputField")), "138****8000");
  const auto& runs =
      At(Row("PhoneNumberContent/PhoneNumberInputField"))->GetComponent<ui::InputField>()->Label()->Shown().Runs;
  // The tags split the text into three runs, "138", "****" and "8000", so index 1 is the coloured
  // middle.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].Color, ui::Color::Parse("#F57884"));
  EXPECT_EQ(player.Read(Row("DeviceIdContent/DeviceIdInputField")), "device-7");
  EXPECT_FALSE(player.Sees(Row("EmailContent")));
  EXPECT_FALSE(player.Sees(Row("LocalCloudSaveTagContent")));
  // Her phone is bound, so it is offered for change and not for binding. An address can be set
  // although she has none yet and its row is hidden.
  EXPECT_THAT(ShownButtons(), ElementsAre("ChangeEmailBtn", "ChangePasswordBtn", "ChangePhoneBtn", "LogOutBtn"));
  Orvalis::test::Snapshot("phone user");

  // Holding an info icon explains its row.
  player.Hold(Row("DeviceIdContent/DeviceIdInputField/InfoBtn"));
  EXPECT_EQ(player.Read(Row("ExplainContent/Explain")), "Identifies your device");
  // The icon's inner image is hidden while the icon is held.
  EXPECT_FALSE(player.Sees(Row("DeviceIdContent/DeviceIdInputField/InfoBtn/Image/Image")));
  Orvalis::test::Snapshot("explained");
  player.Release();
  EXPECT_FALSE(player.Sees(Row("ExplainContent/Explain")));

  // The reset goes to the number itself, not to the masked text of its row.
  ListenForResets();
  player.Click(Button("ChangePasswordBtn"));
  EXPECT_THAT(resets, ElementsAre(kPhone));
  EXPECT_FALSE(player.Sees("AccountInformationView"));
}

TEST_F(InformationView, AnEmailUserResetsByHerAddressAndLogsOutAfterConfirming) {
  core.Backend().Accounts.Add({.Email = kEmail}, kPassword);
  // Language and screen are set before the login here, so the page opens in them and does not have
  // to adapt afterwards.
  sdk->SwitchLanguage("Chinese");
  core.Device().SetScreen({720, 1280, ScreenOrientation::Portrait, {0, 0, 720, 1280}});
  LogIn(kEmail);
  sdk->ShowAccountData();
  core.Frames(2);
  EXPECT_EQ(player.Read(Row("EmailContent/EmailInputField")), kEmail);
  EXPECT_FALSE(player.Sees(Row("PhoneNumberContent")));
  // A validated address is not offered for change.
  EXPECT_THAT(ShownButtons(), ElementsAre("ChangePasswordBtn", "BindPhoneBtn", "LogOutBtn"));
  Orvalis::test::Snapshot("email user");

  ListenForResets();
  player.Click(Button("ChangePasswordBtn"));
  EXPECT_THAT(resets, ElementsAre(kEmail));
  // The logged-in player resets her own account, by a mail, and comes back here.
  EXPECT_EQ(player.Read("AccountChangePasswordView/Content/AccountInputField"), kEmail);
  EXPECT_TRUE(At("AccountChangePasswordView/Content/AccountInputField")->GetComponent<ui::InputField>()->IsReadOnly());
  EXPECT_FALSE(player.Sees("AccountChangePasswordView/Content/SendSmsContent"));
  Orvalis::test::Snapshot("reset");
  player.Click("AccountChangePasswordView/Title/ExitBtn");
  // The exit of the reset view leads back to the page, which needs its frames again before its
  // buttons are clicked.
  core.Frames(2);
  player.Click(Button("LogOutBtn"));
  EXPECT_EQ(player.Read("AccountsCanvas/UIWindowDialog/DialogContent/Content"), "确定退出登录？");
  player.Click("AccountsCanvas/UIWindowDialog/DialogContent/Btns/AgreeBtn");
  // Logging out takes effect some time after the confirming click, so the test waits for the
  // status and then checks that the page has closed.
  core.RunUntil([&] { return sdk->StateManager()->State->Status != LoginStatus::LoggedIn; });
  EXPECT_FALSE(player.Sees("AccountInformationView"));

  // Signed out, the page holds no buttons.
  sdk->ShowAccountData();
  core.Frames(2);
  EXPECT_FALSE(player.Sees(At("AccountInformationView/BtnContent")));
  EXPECT_TRUE(player.Sees(Row("DeviceIdContent")));
}

// The rows and the buttons lie on two cards, which must read as one: nothing beneath the page shows between them, not
// even beside their corners, and a button left alone in the last row of the grid takes the whole row.
TEST_F(InformationView, TheButtonsJoinTheRowsInOneCardAndALastButtonAloneFillsItsRow) {
  // The two users give both shapes of the button grid: the phone user has four buttons, an even
  // number, and the e-mail user three, which leaves one alone in the last row.
  core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  core.Backend().Accounts.Add({.Email = kEmail}, kPassword);
  for (const char* account : {kPhone, kEmail}) {
    // The first element names its type, which the bare braces of the second then take.
    for (const auto& [width, height] : {std::pair(1280, 720), {720, 1280}}) {
      SCOPED_TRACE(std::string(account) + (width > height ? " landscape" : " portrait"));
      core.Device().SetScreen({width,
                               height,
                               width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait,
                               {0, 0, width, height}});
      LogIn(account);
      sdk->ShowAccountData();
      core.Frames(2);
      // Brings the layout up to date before measuring, so that the bounds belong to the current
      // screen and user.
      const auto bounds = [&](const std::string& path) {
        ui::UpdateLayout();
        return At(path)->GetComponent<ui::Rectangle>()->ScreenBounds();
      };
      const ui::Rect rows = bounds("AccountInformationView/EmailLoginRegisteContent");
      const ui::Rect buttons = bounds("AccountInformationView/BtnContent");
      // Taken while the page is open and before the clicks below change the screen; the account
      // and the width in its name keep the four pictures apart.
      const desktop::Picture picture = Orvalis::test::Snapshot(account + std::string(".") + std::to_string(width));
      // From above the rows' lower corners to below the buttons' upper ones, at their edge and in the middle.
      for (const float x : {buttons.X + 3, buttons.X + buttons.Width / 2, buttons.Max().x - 3}) {
        // Screen y grows upwards and the rows lie above the buttons. The scan starts 24 above the
        // lower edge of the rows and goes down to 24 below the upper edge of the buttons, across
        // the seam between the cards.
        for (float y = rows.Y + 24; y > buttons.Max().y - 24; --y) {
          const ui::Color pixel = picture.At(static_cast<int>(x), height - 1 - static_cast<int>(y));
          ASSERT_EQ(pixel.ToHexRgb(), "FFFFFF") << "at " << x << ", " << y;
        }
      }

      const std::vector<std::string> shown = ShownButtons();
      const ui::Rect first = bounds(Button(shown.front().c_str()));
      const ui::Rect second = bounds(Button(shown[1].c_str()));
      const ui::Rect last = bounds(Button(shown.back().c_str()));
      // Two buttons make a row. With three, the last must reach from the left edge of the first to
      // the right edge of the second; with four there is nothing to check.
      if (shown.size() % 2 == 1) {
        EXPECT_EQ(last.X, first.X);
        EXPECT_EQ(last.Max().x, second.Max().x);
      }

      // Each round logs out again, because the next one logs in afresh, perhaps as the other user.
      player.Click(Button("LogOutBtn"));
      player.Click("AccountsCanvas/UIWindowDialog/DialogContent/Btns/AgreeBtn");
      core.RunUntil([&] { return sdk->StateManager()->State->Status != LoginStatus::LoggedIn; });
      // Past the limit on logins in a row.
      core.Advance(std::chrono::minutes(1));
    }
  }
}

// The page reaches near the top of a wide screen, where toasts rest: they stand below its title and apart, also one
// that came before the page opened.
TEST_F(InformationView, ToastsStandClearOfThePageTitleAndOfEachOther) {
  core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  LogIn(kPhone);
  core.Advance(std::chrono::seconds(5));  // The sign-in's own toast goes.
  for (const char* language : {"English", "Chinese"}) {
    sdk->SwitchLanguage(language);
    for (const auto& [width, height] : {std::pair(1280, 720), {720, 1280}}) {
      SCOPED_TRACE(testing::Message() << language << " " << width << " x " << height);
      core.Device().SetScreen({width,
                               height,
                               width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait,
                               {0, 0, width, height}});
      // This toast comes before the page opens and has to move out of the way of its title; the
      // two further down arrive with the page already open.
      Toast("Signed up");
      core.Advance(std::chrono::milliseconds(300));
      sdk->ShowAccountData();
      core.Frames(2);
      Toast("Account changed");
      // A long text, so that the bubbles differ in size when their distances are checked.
      Toast("We sent a mail to your new address. Confirm the change there, then sign in again with it.");
      // Gives the toasts time to settle before they are measured. All three must still be there,
      // or the check of their distances would cover less than it claims.
      core.Advance(std::chrono::milliseconds(600));
      const auto bubbles = Orvalis::test::ToastBubbles();
      EXPECT_EQ(bubbles.size(), 3u);
      Orvalis::test::ExpectApartOnTheScreen(
          bubbles, At(Row("ExplainContent/Title"))->GetComponent<ui::Rectangle>()->ScreenBounds());
      Orvalis::test::Snapshot(std::string(language) + (width > height ? ".landscape" : ".portrait"));
      // Hides the page and lets the toasts run out, so that the next round starts with none and
      // again counts exactly three.
      Window()->InformationView()->HideView();
      core.Advance(std::chrono::seconds(5));
    }
  }
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::Sdk::UI::test
