/*
 * Sends Escape through the desktop input path and checks who takes it: an open login view, a
 * dialog above it, or the game. The fixture counts the back presses that reach the game in
 * gameBacks, so each test can tell a press the views took (count unchanged) from one they let
 * through. A login starts as a task and one frame brings its view up; a press is followed by a
 * frame as well. The last fixture swaps in a distribution with a forced login and repeats the
 * press there.
 */
#include <SDL.h>

#include "desktop/window/input_events.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "tests/accounts/views/views_fixture.h"

namespace Orvalis::Services::Accounts::Sdk::UI::test {
namespace {

constexpr const char* kStep1 = "PhoneRegisteView/TwoStepRegiste/Step1/";
constexpr const char* kDialog = "AccountsCanvas/UIWindowDialog/DialogContent/";

std::string Step1(const char* path) { return std::string(kStep1) + path; }

/// The back key as the desktop host hears it: Escape.
class BackKey : public AccountViewsTest {
 protected:
  explicit BackKey(std::string_view distro = kPasswordDistro) : AccountViewsTest(distro) {
    ui::BackPressed() += [this] { ++gameBacks; };
  }

  // Runs a frame after sending the event, so callers can check its effects at once.
  void PressEscape() {
    SDL_Event event{.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}};
    desktop::SendToUi(event);
    core.Frame();
  }

  // Raised by the ui::BackPressed handler of the constructor; zero means that no press has got
  // past the views.
  int gameBacks = 0;
};

TEST_F(BackKey, EndsThePasswordLoginAsTheExitButtonDoesAndThenReachesTheGame) {
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Email).ToTask();
  core.Frame();
  ASSERT_TRUE(player.Sees("AccountLoginView"));

  PressEscape();
  ASSERT_TRUE(login.IsDone());
  EXPECT_EQ(std::move(login).Wait().Error().Error, LoginErrorCode::Cancelled);
  EXPECT_FALSE(player.Sees("AccountLoginView"));
  EXPECT_EQ(gameBacks, 0);

  // With the login view gone nothing is left to take the key, so this second press raises the
  // count from 0 to 1.
  PressEscape();
  EXPECT_EQ(gameBacks, 1);
}

TEST_F(BackKey, LeadsFromRegistrationBackToTheLoginButNotPastADialog) {
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  core.Frame();
  player.Click("AccountLoginView/AccountLoginContent/SundryContent/GotoPhoneRegisteViewBtn");
  player.Fill(At(Step1("PhoneNumberInputField")), "13800138000");
  player.Click(At(Step1("PrivacyTog")));
  player.Click(At(Step1("SendSmsBtn")));
  ASSERT_TRUE(player.Sees(std::string(kDialog) + "Btns/DisAgreeBtn"));

  // The number's confirmation holds the view behind it.
  PressEscape();
  EXPECT_TRUE(player.Sees("PhoneRegisteView"));
  EXPECT_TRUE(player.Sees(std::string(kDialog) + "Btns/DisAgreeBtn"));

  player.Click(std::string(kDialog) + "Btns/DisAgreeBtn");
  // The dialog has been declined by its own button, so now the same key takes the registration
  // view away and uncovers the login, whose task is still pending.
  PressEscape();
  EXPECT_FALSE(player.Sees("PhoneRegisteView"));
  EXPECT_TRUE(player.Sees("AccountLoginView"));
  EXPECT_FALSE(login.IsDone());
  EXPECT_EQ(Sent("/UserAuth/SendVerificationCode"), 0u);
  EXPECT_EQ(gameBacks, 0);
}

/// A login that the player cannot close.
constexpr std::string_view kForcedDistro = R"({
  "id": "demo", "name": "Demo", "version": "1.4.0",
  "distro": {"id": "store", "name": "Store", "showPrivacyPolicy": 1,
    "grantTypes": [{"type": "Password", "allowLogin": 2, "forceLogin": true, "allowRegister": {"accountType": 2}}]}})";

class ForcedLoginBackKey : public BackKey {
 protected:
  ForcedLoginBackKey() : BackKey(kForcedDistro) {}
};

TEST_F(ForcedLoginBackKey, NeitherClosesTheLoginNorReachesTheGame) {
  Task<LoginGenericResult> login = sdk->Login(UniversalSdkType::Phone).ToTask();
  core.Frame();
  // A precondition: a forced login shows no exit button, and the back key must not offer a way
  // round that.
  ASSERT_FALSE(player.Sees("AccountLoginView/Title/ExitBtn"));
  PressEscape();
  EXPECT_TRUE(player.Sees("AccountLoginView"));
  EXPECT_FALSE(login.IsDone());
  EXPECT_EQ(gameBacks, 0);
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::Sdk::UI::test
