#pragma once

#include <optional>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/assets/loading/operations.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::assets {

/// A world position and rotation.
struct ORVALIS_API Pose {
  Vector3 Position{0};
  Quaternion Rotation = kNoRotation;
};

/// Makes `count` clones of `source` under `parent` in the next frame, or inside a blocking wait, as `Instantiate`
/// does, at `pose` if one is given. The result holds them in order. A source or parent that is gone by then fails the
/// operation, and so does a negative count. The handle needs no release. Main thread only.
ORVALIS_API LoadHandle<std::vector<Handle<SceneObject>>> InstantiateAsync(Handle<SceneObject> source, int count = 1,
                                                                          Handle<SceneObject> parent = {},
                                                                          std::optional<Pose> pose = {});

}  // namespace Orvalis::assets
