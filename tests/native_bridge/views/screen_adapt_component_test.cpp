/*
 * Keeps one component alive through a series of device turns and creates a fresh one after each,
 * then checks that both end with the scale set for that orientation. The view classes have to be
 * registered before the template is loaded, because the template refers to the component by its
 * class name.
 */
#include "orvalis/native_bridge/views/internal/screen_adapt_component.h"

#include <gmock/gmock.h>

#include "orvalis/native_bridge/views/internal/view_classes.h"
#include "orvalis/platform/scene/template.h"
#include "orvalis/platform/scene/transform.h"
#include "tests/support/test_engine.h"

namespace CoreKit {
namespace {

using namespace Orvalis;
using enum ScreenOrientation;

TEST(ScreenAdaptComponent, TakesTheSameScaleWhetherItStartsInAnOrientationOrIsTurnedToIt) {
  test::TestEngine engine;
  CoreKit::RegisterViewClasses();
  const auto source =
      LoadTemplate(R"({"CoreKit.ScreenAdaptComponent": {"scaleOfLandScape": [2, 2, 2], "scaleOfPortrait": [3, 3, 3]}})",
                   "Node.json");
  engine.Device().Turn(LandscapeLeft);
  const auto turned = Instantiate(source)->GetComponent<ScreenAdaptComponent>();
  std::vector<ScreenOrientation> changes;
  turned->onOrientationChange += [&](ScreenOrientation orientation) { changes.push_back(orientation); };

  for (const auto& [orientation, scale] :
       {std::pair(LandscapeLeft, 2.f), {Portrait, 3}, {LandscapeRight, 2}, {PortraitUpsideDown, 3}}) {
    // The first turn repeats the orientation the device already has, so it raises no event; that
    // is why changes ends with three entries for four turns.
    engine.Device().Turn(orientation);
    const auto started = Instantiate(source);
    // Frames must pass before the scales are read, as the new component has to start and the old
    // one has to notice the turn.
    engine.Frames(2);
    EXPECT_EQ(started->GetTransform().LocalScale(), Vector3(scale));
    EXPECT_EQ(turned->GetTransform().LocalScale(), Vector3(scale));
    EXPECT_EQ(turned->ScreenOrientation(), orientation);
  }
  EXPECT_THAT(changes, testing::ElementsAre(Portrait, LandscapeRight, PortraitUpsideDown));
}

}  // namespace
}  // namespace CoreKit
