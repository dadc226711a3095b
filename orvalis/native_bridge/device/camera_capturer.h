#pragma once

#include <filesystem>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/render/camera.h"
#include "orvalis/platform/ui/host/shapes.h"

namespace CoreKit {

/// Takes pictures off the screen. Main thread only.
struct ORVALIS_API CameraCapturer {
  using Cameras = std::vector<Orvalis::Handle<Orvalis::render::Camera>>;

  /// Lets the cameras render, in order, into a target of the rectangle's size in whole pixels, and reads the rectangle
  /// from it. What lies beyond the target, as it does unless the rectangle begins at (0, 0), is black. Throws
  /// `ArgumentOutOfRangeError` for a size that no texture can have.
  static Orvalis::render::Texture CaptureCamera(Orvalis::ui::Rect rect, const Cameras& cameras);

  /// Also saves the picture as PNG, with `FileUtil::WriteByte`: only below the persistent folder.
  static Orvalis::render::Texture CaptureCameraAndSave(const std::filesystem::path& filePath, Orvalis::ui::Rect rect,
                                                       const Cameras& cameras);
};

}  // namespace CoreKit
