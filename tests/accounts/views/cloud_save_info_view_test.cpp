/*
 * Opens the page that explains cloud saves and checks its text, its link button and its scroll
 * position. The distribution decides the variant: password accounts get a text without a link,
 * channel accounts another text with a button that opens a web page. The fixtures differ in just
 * that distribution string.
 */
#include "orvalis/accounts/views/cloud_save_info_view.h"

#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/ui/widgets/scroll_view.h"
#include "tests/accounts/views/views_fixture.h"

namespace Orvalis::Services::Accounts::Sdk::UI::test {
namespace {

constexpr const char* kText = "CloudSaveInfoView/Content/Scroll View/Viewport/Content/Text";
constexpr const char* kMore = "CloudSaveInfoView/Content/Btns/CloudSaveInfoBtn";

using CloudSaveInfo = AccountViewsTest;

TEST_F(CloudSaveInfo, ExplainsThePasswordAccountInTheLanguageOfTheMomentFromTheTop) {
  sdk->ShowCloudSaveInfo();
  core.Frame();
  EXPECT_TRUE(player.Sees("CloudSaveInfoView"));
  EXPECT_FALSE(player.Sees(kMore));
  EXPECT_THAT(player.Read(kText), testing::StartsWith("Your Orvalis account keeps your progress"));
  Orvalis::test::Snapshot("english");

  // Language and screen change while the page is open, and one frame must be enough for the text
  // and the title to follow.
  sdk->SwitchLanguage("Chinese");
  core.Device().SetScreen({720, 1280, ScreenOrientation::Portrait, {0, 0, 720, 1280}});
  core.Frame();
  EXPECT_THAT(player.Read(kText), testing::StartsWith("奥瓦利账号会把你的游戏进度保存在云端"));
  EXPECT_EQ(player.Read("CloudSaveInfoView/Title/Text"), "账号与云存档");
  Orvalis::test::Snapshot("chinese");

  // The handle outlives the closing of the page, because the view is hidden and shown again rather
  // than rebuilt. The position is moved to 0 so that the 1 expected after reopening, the top,
  // cannot be a leftover.
  const auto scroll = At("CloudSaveInfoView/Content/Scroll View")->GetComponent<ui::ScrollView>();
  scroll->SetVerticalPosition(0);
  player.Click("CloudSaveInfoView/Title/ExitBtn");
  EXPECT_FALSE(player.Sees("CloudSaveInfoView"));
  sdk->ShowCloudSaveInfo();
  core.Frame();
  EXPECT_EQ(scroll->VerticalPosition(), 1);
}

/// Channel accounts alone.
constexpr std::string_view kChannelDistro = R"({
  "id": "demo", "name": "Demo", "version": "1.4.0",
  "distro": {"id": "store", "name": "Store", "grantTypes": [{"type": "Google"}],
    "buildConfig": {"accountAgentConfigs": [
      {"hostAgent": "AndroidAccountAgent", "universalType": "Google", "androidAgentInfo": {"androidAgent": "GoogleAccount"}}]}}})";

class ChannelCloudSaveInfo : public AccountViewsTest {
 protected:
  ChannelCloudSaveInfo() : AccountViewsTest(kChannelDistro) {}
};

TEST_F(ChannelCloudSaveInfo, OffersTheMakersPage) {
  EXPECT_EQ(CloudSaveInfoView::CloudSaveWebUrl(), "https://www.orvalis.test/zh/vanthorn/cloud-save");
  // The call yields a reference that can be assigned, so a game can point the button elsewhere. It
  // is set before the page opens, and the click must open the new address and not the default
  // checked above.
  CloudSaveInfoView::CloudSaveWebUrl() = "https://www.example.com/zh/vanthorn/cloud-save";
  sdk->ShowCloudSaveInfo();
  core.Frame();
  EXPECT_THAT(player.Read(kText), testing::StartsWith("Your store account keeps your progress"));
  Orvalis::test::Snapshot("channel");
  player.Click(kMore);
  EXPECT_THAT(core.Device().OpenedUrls(), testing::ElementsAre("https://www.example.com/zh/vanthorn/cloud-save"));
  // Opening the web page leaves the view in place.
  EXPECT_TRUE(player.Sees("CloudSaveInfoView"));
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::Sdk::UI::test
