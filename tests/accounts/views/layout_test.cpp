/*
 * Shows the window's views one after another in three languages and two orientations, and checks
 * the text labels of each. The views are fetched once and reused, so they also have to adapt to a
 * changed language and screen. A label passes if its text fits its box and contains no
 * untranslated key. Each combination leaves a snapshot under its own name.
 */
#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/views/account_information_view.h"
#include "orvalis/accounts/views/cloud_save_info_view.h"
#include "orvalis/accounts/views/internal/change_views.h"
#include "orvalis/accounts/views/internal/login_views.h"
#include "orvalis/accounts/views/internal/phone_views.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "tests/accounts/views/views_fixture.h"

namespace Orvalis::Services::Accounts::Sdk::UI::test {
namespace {

using Layout = AccountViewsTest;

// Every view of the window, for a logged-in player with a phone and an address, in each language and orientation:
// each text stays within its box and none shows a key in place of its words.
TEST_F(Layout, EveryViewFitsInEachLanguageAndOrientation) {
  // A user with both a phone and an address, so that the views have both values to fit in.
  core.Backend().Accounts.Add({.Phone = "13800138000", .Email = "ann@example.com"}, "secret123");
  ASSERT_TRUE(Await(AccountSdkController::EmailOrPhoneLogin("13800138000", "secret123")).Ok);
  // Lets the toast of the login go, so that it does not appear in the snapshots.
  core.Advance(std::chrono::seconds(5));
  const auto window = Window();
  const std::vector<Handle<Utils::UI::BaseUIView>> views = {
      window->LoginViewOfPhoneOrEmail(), window->EmailLoginView(),    window->PhoneRegisteViewOf(),
      window->PhoneVerifyView(),         window->ChangeEmailViewOf(), window->InformationView(),
      window->ChangePasswordView(),      window->CloudSaveView()};
  for (const char* language : {"English", "Chinese", "ChineseTraditional"}) {
    sdk->SwitchLanguage(language);
    for (const auto& [width, height] : {std::pair(1280, 720), {720, 1280}}) {
      const ScreenOrientation orientation =
          width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
      core.Device().SetScreen({width, height, orientation, {0, 0, width, height}});
      for (const auto& view : views) {
        // Views are shown one at a time and hidden at the end of the round, so none lies over the
        // next. The two frames in between let text and layout settle before the labels are
        // measured.
        view->ShowView();
        core.Frames(2);
        // Combines language, orientation and view, as in "English.landscape." and the view's name;
        // it names the snapshot and marks failures in the trace.
        const std::string name =
            std::string(language) + "." + (width > height ? "landscape" : "portrait") + "." + view->Object().Name();
        SCOPED_TRACE(name);
        Orvalis::test::Snapshot(name);
        for (const auto& label : view->Object().GetComponentsInChildren<ui::Text>()) {
          EXPECT_TRUE(label->Fits()) << label->Object().Path() << ": " << label->GetText();
          // Keys of the texts start with "cloudsave/", so finding that in a label means a
          // translation is missing and the key itself is on the screen.
          EXPECT_EQ(label->GetText().find("cloudsave/"), std::string::npos) << label->Object().Path();
        }
        view->HideView();
      }
    }
  }
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::Sdk::UI::test
