#pragma once

#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>
#include <glm/ext/vector_int2.hpp>

#include "orvalis/base/api.h"

namespace Orvalis {

/// `Vector3 v;` leaves the components unset; `Vector3 v{};` is zero.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
/// A cell of a grid, or a size in cells.
using Vector2Int = glm::ivec2;

inline constexpr Quaternion kNoRotation{1, 0, 0, 0};

/// The rotation by these angles in degrees: about z first, then about x, then about y.
ORVALIS_API Quaternion RotationFromAngles(Vector3 degrees);

/// Angles, each in [0, 360), that give this rotation.
ORVALIS_API Vector3 AnglesOf(Quaternion rotation);

/// The normalised linear blend of two rotations, the shorter way round. `t` is held within 0 and 1.
ORVALIS_API Quaternion LerpRotation(Quaternion from, Quaternion to, float t);

}  // namespace Orvalis
