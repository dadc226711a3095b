/*
 * Checks that cameras are drawn in the given order into one picture, which is returned and, for a
 * path in the persistent folder, also saved as a PNG. The fixture's two cameras differ in one red
 * pixel, so a single colour shows which was drawn last and where. The tests also check that each
 * camera gets its own target back, after a failure too.
 */
#include "orvalis/native_bridge/device/camera_capturer.h"

#include <gmock/gmock.h>

#include "orvalis/platform/device/device.h"
#include "tests/support/shell.h"
#include "tests/support/test_engine.h"

namespace CoreKit {
namespace {

using namespace Orvalis;

constexpr auto kBlue = ui::Color::FromRgb(0x1020F0);
constexpr auto kRed = ui::Color::FromRgb(0xFF0000);

/// Checks every checksum of shot.png, and prints its header and its rows, each behind its filter byte.
constexpr auto kDecode = R"(python3 -c '
import struct, zlib
data = open("shot.png", "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
at, chunks = 8, {}
while at < len(data):
    end = at + 8 + int.from_bytes(data[at:at + 4], "big")
    assert zlib.crc32(data[at + 4:end]) == int.from_bytes(data[end:end + 4], "big")
    chunks[data[at + 4:at + 8].decode()] = data[at + 8:end]
    at = end + 4
print(*chunks, *struct.unpack(">IIBBBBB", chunks["IHDR"]), zlib.decompress(chunks["IDAT"]).hex(), end="")')";

/// `world` is blue, and `overlay` paints the second pixel of the bottom row red.
class CameraCapture : public testing::Test {
 protected:
  CameraCapture() {
    world->SetBackground(kBlue);
    // Without a background the overlay leaves the blue of an earlier camera standing around its
    // red pixel.
    overlay->SetBackground(std::nullopt);
    overlay->Drawing += [](render::Texture& target) { target.Fill({1, 0, 1, 1}, kRed); };
  }

  test::TestEngine engine;
  Handle<render::Camera> world = SceneObject::Create()->AddComponent<render::Camera>();
  Handle<render::Camera> overlay = SceneObject::Create()->AddComponent<render::Camera>();
};

TEST_F(CameraCapture, SavesWhatTheCamerasDrawInOrderButOnlyInThePersistentFolder) {
  // A target of its own, to prove that the capture puts it back rather than clearing it.
  const auto own = std::make_shared<render::Texture>(1, 1);
  world->SetTarget(own);
  CameraCapturer::CaptureCameraAndSave(device::PersistentFolder() / "shot.png", {0, 0, 3.9f, 2}, {world, overlay});
  // The width 3.9 is cut to 3. The header reads 3 by 2 pixels, 8 bits, colour type 2 (RGB). PNG
  // stores the top row first, so the red ff0000 of the bottom row appears in the second.
  EXPECT_EQ(test::RunShell(device::PersistentFolder(), kDecode),
            "IHDR IDAT IEND 3 2 8 2 0 0 0 001020f01020f01020f0001020f0ff00001020f0");
  EXPECT_EQ(world->Target(), own);
  EXPECT_FALSE(overlay->Target() || render::ActiveTarget());

  const auto outside = engine.DataFolder() / "shot.png";
  // With the order reversed, the background of `world` covers the red pixel. The picture is still
  // returned, though nothing is saved.
  EXPECT_EQ(CameraCapturer::CaptureCameraAndSave(outside, {0, 0, 2, 2}, {overlay, world}).At(1, 0), kBlue);
  EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(CameraCapture, LeavesBlackWhatNoCameraDrew) {
  // The cameras fill a picture of 2 by 2 and the area is read from it at x = 1, so its left column
  // is their second and its right column lies outside.
  const auto right = CameraCapturer::CaptureCamera({1, 0, 2, 2}, {world, overlay});
  EXPECT_EQ(std::tuple(right.At(0, 0), right.At(0, 1), right.At(1, 0)), std::tuple(kRed, kBlue, ui::kBlack));
  // Starting at y = -1 moves everything up a row: the red pixel is found at (1, 1) above a black
  // row.
  const auto below = CameraCapturer::CaptureCamera({0, -1, 2, 2}, {world, overlay});
  EXPECT_EQ(std::tuple(below.At(1, 0), below.At(1, 1)), std::tuple(ui::kBlack, kRed));
  EXPECT_EQ(CameraCapturer::CaptureCamera({9, 9, 2, 2}, {world}).At(0, 0), ui::kBlack);
  EXPECT_EQ(CameraCapturer::CaptureCamera({0, 0, 2, 2}, {}).At(0, 0), ui::kBlack);
}

TEST_F(CameraCapture, AFailureLeavesTheCamerasAsTheyWere) {
  // 0.5 is cut to no pixels at all, -4 is negative, and 1e20 does not fit an int.
  for (const float width : {0.5f, -4.f, 1e20f}) {
    EXPECT_THROW(CameraCapturer::CaptureCamera({0, 0, width, 2}, {world}), ArgumentOutOfRangeError);
  }
  // The overlay throws after `world` has been drawn, so both cameras have had their targets
  // changed by then.
  overlay->Drawing += [](render::Texture&) { throw InvalidOperationError("lost"); };
  EXPECT_THROW(CameraCapturer::CaptureCamera({0, 0, 2, 2}, {world, overlay}), InvalidOperationError);
  EXPECT_FALSE(world->Target() || overlay->Target());
}

}  // namespace
}  // namespace CoreKit
