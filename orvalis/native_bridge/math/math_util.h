#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/geometry.h"

namespace CoreKit::Util {

/// Time stamps, bit fields and plane geometry for the game's logic. Safe from any thread.
class ORVALIS_API MathUtil {
 public:
  using Vector2 = Orvalis::Vector2;

  static constexpr float SpringFactor = 0.2f;
  static constexpr float DampingFactor = 0.8944272f;
  static constexpr std::uint32_t cSignMask = 0x80000000;

  /// Milliseconds of local time since the year 1.
  static std::int64_t NowMillisecond();
  /// Milliseconds of local time since 1970, rounded: Unix time plus the zone's offset. 0 for a clock set before that.
  static std::uint64_t GetTimeNow();

  /// The bits `n1` to `n2 - 1`, right-aligned, where bit 0 is the most significant. Shifts wrap at the value's width.
  static constexpr std::uint32_t getIntegerSomeBit(std::uint32_t value, int n1, int n2) {
    return BitsFromTop(value, n1, n2);
  }
  /// Keeps the low 32 bits of the field.
  static constexpr std::uint32_t getUint64SomeBit(std::uint64_t value, int n1, int n2) {
    return static_cast<std::uint32_t>(BitsFromTop(value, n1, n2));
  }

  /// The same where bit 0 is the least significant.
  static constexpr std::uint32_t getIntegerSomeBit_FromLow(std::uint32_t value, int n1, int n2) {
    return BitsFromTop(value, 32u - n2, 32u - n1);
  }
  static constexpr std::uint64_t getIntegerSomeBit64_FromLow(std::uint64_t value, int n1, int n2) {
    return BitsFromTop(value, 64u - n2, 64u - n1);
  }

  /// `index` counts from the least significant bit, modulo 32.
  static constexpr bool GetBit(std::uint32_t mask, int index) { return (mask >> (index & 31)) & 1; }
  static constexpr void SetBit(std::uint32_t& mask, int index) { mask |= 1u << (index & 31); }

  static float DistanceBetweenTwoPoints(Vector2 a, Vector2 b);

  /// (p - a) x (b - a): positive where `p` lies to the right of the line from `a` to `b`.
  static float EvaluatePointToLine(Vector2 p, Vector2 a, Vector2 b);

  /// To the infinite line through two distinct points.
  static float DistanceFromPointToLine(Vector2 p, Vector2 a, Vector2 b);

  // In the tests below, touching counts.

  static bool IsPointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c);
  static bool IsCircleIntersectLineSeg(Vector2 p, float r, Vector2 a, Vector2 b);

  /// `a` is the rectangle's centre, and `b` and `d` are the middles of two adjacent sides.
  static bool IsCircleIntersectRectangle(Vector2 p, float r, Vector2 a, Vector2 b, Vector2 d);

  /// The fan has its apex at `o` and the middle of its arc at `e`. `theta` is its whole opening in radians, up to pi.
  static bool IsCircleIntersectFan(Vector2 p, float r, Vector2 o, Vector2 e, float theta);

  static bool isCollisionWithCircle(Vector2 a, Vector2 b, float rA, float rB);

  /// Degrees, counter-clockwise from the x axis.
  static float Vec2ToAngle(Vector2 v);
  static Vector2 AngleToVec2(float angle);

 private:
  template <std::unsigned_integral T>
  static constexpr T BitsFromTop(T value, unsigned from, unsigned to) {
    constexpr unsigned kWidth = std::numeric_limits<T>::digits;
    return (value << (from % kWidth)) >> ((from - to) % kWidth);
  }
};

}  // namespace CoreKit::Util
