/*
 * Tests the platform example in two parts: a panel clicked by a simulated player, and preferences
 * of which one is kept enciphered.
 */
#include "docs/examples/platform.h"

#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/device/preferences.h"
#include "sandbox/player/player.h"
#include "tests/support/test_engine.h"

namespace Orvalis::examples {
namespace {

TEST(PlatformGuide, BuildsAPanelFromATemplateAndCountsItsClicks) {
  test::TestEngine engine;
  // The player gets the engine's frame as its way to let time pass.
  sandbox::Player player([&] { engine.Frame(); });
  const Handle<SceneObject> panel = BuildPanel();
  engine.Frame();

  player.Click("Panel/Card/Add");
  player.Click("Panel/Card/Add");
  EXPECT_EQ(panel->GetComponent<Tally>()->Count(), 2);
  // Compares the shown text as well as the component's count, so a tally that counts without
  // updating its label fails.
  EXPECT_EQ(panel->Find("Card/Count")->GetComponent<ui::Text>()->GetText(), "2");
}

TEST(PlatformGuide, KeepsASecretEncipheredAmongThePreferences) {
  test::TestEngine engine;
  EXPECT_EQ(StoreSettings(), "s3cr3t-42");
  EXPECT_EQ(preferences::GetInt("Volume"), 7);
  // Reads the stored file itself, since the value returned above is already in plain form.
  // Searching for part of the secret also catches a file that holds it incompletely.
  EXPECT_THAT(io::ReadTextFile(preferences::FilePath()), testing::Not(testing::HasSubstr("s3cr3t")));
}

}  // namespace
}  // namespace Orvalis::examples
