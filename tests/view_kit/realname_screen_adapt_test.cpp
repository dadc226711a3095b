/*
 * Gives one object a held position for landscape and none for portrait, then has other code move
 * it in each orientation and sees who wins. Register comes before the template is read, because
 * the template names the adapter by its full name. The lambda moveAndWait carries the whole check;
 * the rest turns the device between its calls.
 */
#include "orvalis/view_kit/realname_screen_adapt.h"

#include <gmock/gmock.h>

#include "orvalis/platform/scene/template.h"
#include "tests/support/test_engine.h"

namespace Orvalis::RealName::ScreenAdapt {
namespace {

using testing::IsEmpty;

TEST(RealNameScreenAdaptation, HoldsAnObjectOnlyInTheOrientationWhoseConfigurationAsksForIt) {
  test::TestEngine engine;
  Register();
  engine->Start("Launcher");
  const auto root = Instantiate(LoadTemplate(R"({"children": [{"name": "Held",
      "Orvalis.RealName.ScreenAdapt.TransformAdapt": {"LandscapeConfig": {"updateApply": true,
                                                                         "localPosition": [1, 2, 3]}}}]})",
                                             "Node.json"));
  const auto held = root->Find("Held");
  // Puts the object at (7, 7, 7), as other code might, lets two frames run and returns where it
  // ended up, so the result tells whether the adapter or the last writer won.
  const auto moveAndWait = [&] {
    held->GetTransform().SetLocalPosition({7, 7, 7});
    engine.Frames(2);
    return held->GetTransform().LocalPosition();
  };
  EXPECT_EQ(moveAndWait(), Vector3(1, 2, 3));
  // The search by the shared type also finds just one manager, so no other kit's manager came up
  // beside this one.
  EXPECT_EQ(engine->FindComponents<AdaptManager>().size(), 1u);
  EXPECT_EQ(engine->FindComponents<view_kit::AdaptManager>().size(), 1u);

  // Portrait has no configuration, so the late step leaves the object where others put it.
  engine.Device().Resize(720, 1280);
  EXPECT_EQ(moveAndWait(), Vector3(7));
  EXPECT_EQ(moveAndWait(), Vector3(7));

  // Turning back has to bring the hold back from the same configuration, so the pass through
  // portrait must not use it up.
  engine.Device().Resize(1280, 720);
  EXPECT_EQ(moveAndWait(), Vector3(1, 2, 3));
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());
}

}  // namespace
}  // namespace Orvalis::RealName::ScreenAdapt
