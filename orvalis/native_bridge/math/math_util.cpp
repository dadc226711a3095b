#include "orvalis/native_bridge/math/math_util.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "orvalis/base/time/date_time.h"

namespace CoreKit::Util {
namespace {

using Orvalis::DateTime;
using Orvalis::TimeSpan;
using Orvalis::Vector2;

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;

bool IsWithin(Vector2 offset, float radius) { return glm::dot(offset, offset) <= radius * radius; }

Vector2 Turned(Vector2 v, float radians) {
  const float cos = std::cos(radians);
  const float sin = std::sin(radians);
  return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

Vector2 NearestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
  const float length = glm::distance(a, b);
  if (length == 0) return a;
  const Vector2 direction = (b - a) / length;
  const float along = glm::dot(p - a, direction);
  if (along <= 0) return a;
  return along >= length ? b : a + along * direction;
}

}  // namespace

std::int64_t MathUtil::NowMillisecond() { return DateTime::Now().Ticks() / TimeSpan::kTicksPerMillisecond; }

std::uint64_t MathUtil::GetTimeNow() {
  const std::int64_t ticks = std::max<std::int64_t>((DateTime::Now() - DateTime::UnixEpoch()).Ticks(), 0);
  return (ticks + TimeSpan::kTicksPerMillisecond / 2) / TimeSpan::kTicksPerMillisecond;
}

float MathUtil::DistanceBetweenTwoPoints(Vector2 a, Vector2 b) { return glm::distance(a, b); }

float MathUtil::EvaluatePointToLine(Vector2 p, Vector2 a, Vector2 b) {
  // Products of floats are exact as doubles, so an end of the line gives 0 even where the compiler fuses operations.
  const Vector2 toPoint = p - a;
  const Vector2 line = b - a;
  return static_cast<float>(double{toPoint.x} * line.y - double{toPoint.y} * line.x);
}

float MathUtil::DistanceFromPointToLine(Vector2 p, Vector2 a, Vector2 b) {
  return std::abs(EvaluatePointToLine(p, a, b)) / glm::distance(a, b);
}

bool MathUtil::IsPointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  const auto [least, greatest] =
      std::minmax({EvaluatePointToLine(p, a, b), EvaluatePointToLine(p, b, c), EvaluatePointToLine(p, c, a)});
  return least >= 0 || greatest <= 0;
}

bool MathUtil::IsCircleIntersectLineSeg(Vector2 p, float r, Vector2 a, Vector2 b) {
  return IsWithin(p - NearestOnSegment(p, a, b), r);
}

bool MathUtil::IsCircleIntersectRectangle(Vector2 p, float r, Vector2 a, Vector2 b, Vector2 d) {
  const Vector2 beyondSides{DistanceFromPointToLine(p, a, b) - glm::distance(a, d),
                            DistanceFromPointToLine(p, a, d) - glm::distance(a, b)};
  if (beyondSides.x > r || beyondSides.y > r) return false;
  return beyondSides.x <= 0 || beyondSides.y <= 0 || IsWithin(beyondSides, r);
}

bool MathUtil::IsCircleIntersectFan(Vector2 p, float r, Vector2 o, Vector2 e, float theta) {
  if (glm::distance(p, o) > glm::distance(e, o) + r) return false;
  const Vector2 left = o + Turned(e - o, theta / 2);
  const Vector2 right = o + Turned(e - o, -theta / 2);
  if (EvaluatePointToLine(p, o, left) >= 0 && EvaluatePointToLine(p, right, o) >= 0) return true;
  return IsCircleIntersectLineSeg(p, r, o, left) || IsCircleIntersectLineSeg(p, r, o, right);
}

bool MathUtil::isCollisionWithCircle(Vector2 a, Vector2 b, float rA, float rB) {
  return std::hypot(double{a.x} - b.x, double{a.y} - b.y) <= rA + rB;
}

float MathUtil::Vec2ToAngle(Vector2 v) { return std::atan2(v.y, v.x) * kDegreesPerRadian; }

Vector2 MathUtil::AngleToVec2(float angle) { return Turned({1, 0}, angle * kRadiansPerDegree); }

}  // namespace CoreKit::Util
