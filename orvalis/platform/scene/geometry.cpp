#include "orvalis/platform/scene/geometry.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Orvalis {
namespace {

float PositiveDegrees(double radians) {
  const auto degrees = static_cast<float>(std::fmod(glm::degrees(radians) + 360, 360));
  return degrees < 360 ? degrees : 0;
}

}  // namespace

Quaternion RotationFromAngles(Vector3 degrees) {
  const Vector3 radians = glm::radians(degrees);
  return glm::angleAxis(radians.y, Vector3(0, 1, 0)) * glm::angleAxis(radians.x, Vector3(1, 0, 0)) *
         glm::angleAxis(radians.z, Vector3(0, 0, 1));
}

Vector3 AnglesOf(Quaternion rotation) {
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  const double cosX = std::hypot(m[0][1], m[1][1]);
  const float x = PositiveDegrees(std::atan2(-m[2][1], cosX));
  // Looking straight up or down, y and z turn about the same axis; y takes all of it.
  if (cosX < 1e-5) return {x, PositiveDegrees(std::atan2(-m[0][2], m[0][0])), 0};
  return {x, PositiveDegrees(std::atan2(m[2][0], m[2][2])), PositiveDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quaternion LerpRotation(Quaternion from, Quaternion to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // q and -q are the same rotation; blending towards the nearer one takes the short way.
  const float sign = glm::dot(from, to) < 0 ? -1.0f : 1.0f;
  const Quaternion blend = from * (1 - t) + to * (sign * t);
  const float length = glm::length(blend);
  return length > 0 ? blend / length : kNoRotation;
}

}  // namespace Orvalis
