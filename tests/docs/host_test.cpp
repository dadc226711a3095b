/*
 * Runs the host example on a small scene and checks the picture it returns. The scene, packed
 * content and data folder come from the test, and the temporary folder outlives the run.
 */
#include "docs/examples/host.h"

#include <gmock/gmock.h>

#include "orvalis/platform/ui/host/color.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_content.h"

namespace Orvalis::examples {
namespace {

TEST(HostGuide, StartsInOrderRunsAFrameAndPaintsIt) {
  const test::TempFolder folder;
  const desktop::Picture picture = RunHost(folder.Path() / "data", test::PackFiles(folder.Path() / "content", {}),
                                           R"({"Canvas": {}, "Rectangle": {}, "children": [
    {"name": "Box", "Rectangle": {"size": [200, 100]}, "Image": {"color": "#FF0000"}}]})");
  // The size is asserted first, since the pixels below are chosen for 1280 by 720: (640, 360) is
  // the middle, inside the red box, and (10, 10) lies outside it and shows the backdrop.
  ASSERT_EQ(picture.Width, 1280);
  ASSERT_EQ(picture.Height, 720);
  EXPECT_EQ(picture.At(640, 360), ui::Color::FromRgb(0xFF0000));
  EXPECT_EQ(picture.At(10, 10), desktop::kBackdrop);
}

}  // namespace
}  // namespace Orvalis::examples
