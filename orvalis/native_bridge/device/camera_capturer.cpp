#include "orvalis/native_bridge/device/camera_capturer.h"

#include <cmath>

#include "orvalis/base/scope_exit.h"
#include "orvalis/native_bridge/files/file_util.h"

namespace CoreKit {

using namespace Orvalis;

namespace {

int WholePixels(float length) {
  if (std::abs(length) <= render::Texture::kLongestSide) return static_cast<int>(length);
  throw ArgumentOutOfRangeError("The rectangle is too large to capture.");
}

void RenderInto(const std::shared_ptr<render::Texture>& target, render::Camera& camera) {
  const ScopeExit restore([&camera, own = camera.Target()] { camera.SetTarget(own); });
  camera.SetTarget(target);
  camera.Render();
}

}  // namespace

render::Texture CameraCapturer::CaptureCamera(ui::Rect rect, const Cameras& cameras) {
  const ScreenArea area{WholePixels(rect.X), WholePixels(rect.Y), WholePixels(rect.Width), WholePixels(rect.Height)};
  const auto target = std::make_shared<render::Texture>(area.Width, area.Height);
  for (const auto& camera : cameras) RenderInto(target, *camera);

  render::Texture picture(area.Width, area.Height);
  if (!cameras.empty()) render::SetActiveTarget(target);
  picture.ReadPixels(area);
  render::SetActiveTarget(nullptr);
  return picture;
}

render::Texture CameraCapturer::CaptureCameraAndSave(const std::filesystem::path& filePath, ui::Rect rect,
                                                     const Cameras& cameras) {
  render::Texture picture = CaptureCamera(rect, cameras);
  Util::FileUtil::WriteByte(filePath, picture.EncodePng());
  return picture;
}

}  // namespace CoreKit
