/*
 * Computes easing curves from elapsed time t, start b, total change c and duration d, and wraps
 * them or caller-supplied curves as Ease objects. The formulas first scale time: u = t / d runs
 * from 0 to 1, and v = t / (d / 2) from 0 to 2 in in-out curves, whose halves join at v = 1 with
 * the value b + c / 2. None of them clamps t. GetEase finds a formula through a table indexed by
 * style, while the lerp, vector and quaternion functions work with whichever ease they are given.
 */
#include "orvalis/view_kit/easing/easing.h"

#include <glm/ext/quaternion_common.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Orvalis::view_kit::easing {
namespace {

using M = ConcreteEaseMethods;

// The transcendental parts are taken in double precision and rounded to float.
float Pow2(float x) { return static_cast<float>(std::pow(2.0, static_cast<double>(x))); }
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float Asin(float x) { return static_cast<float>(std::asin(static_cast<double>(x))); }

constexpr float kPi = std::numbers::pi_v<float>;

/// Amplitude and phase of an elastic curve with period `p`.
struct Spring {
  float Amplitude;
  float Phase;
};

// The phase is chosen so that Amplitude * sin(-Phase * 2π / p) = -c, which makes the wave cancel
// the full change at the resting end. With amplitude c that is a quarter period. An amplitude of 0
// or below |c| takes this branch too, since c / a would otherwise divide by zero or leave the
// domain of the arcsine.
Spring SpringOf(float c, float a, float p) {
  if (a == 0 || a < std::abs(c)) return {c, p / 4};
  return {a, p / M::_2PI * Asin(c / a)};
}

}  // namespace

float M::LinearEaseNone(float t, float b, float c, float d) { return c * t / d + b; }
float M::LinearEaseIn(float t, float b, float c, float d) { return c * t / d + b; }
float M::LinearEaseOut(float t, float b, float c, float d) { return c * t / d + b; }
float M::LinearEaseInOut(float t, float b, float c, float d) { return c * t / d + b; }

float M::BackEaseIn(float t, float b, float c, float d) { return BackEaseInFull(t, b, c, d, kBackOvershoot); }
float M::BackEaseOut(float t, float b, float c, float d) { return BackEaseOutFull(t, b, c, d, kBackOvershoot); }
float M::BackEaseInOut(float t, float b, float c, float d) { return BackEaseInOutFull(t, b, c, d, kBackOvershoot); }

float M::BackEaseInFull(float t, float b, float c, float d, float s) {
  const float u = t / d;
  return c * u * u * ((s + 1) * u - s) + b;
}

float M::BackEaseOutFull(float t, float b, float c, float d, float s) {
  const float w = t / d - 1;
  return c * (w * w * ((s + 1) * w + s) + 1) + b;
}

float M::BackEaseInOutFull(float t, float b, float c, float d, float s) {
  const float wide = s * 1.525f;
  const float v = t / (d / 2);
  if (v < 1) return c / 2 * (v * v * ((wide + 1) * v - wide)) + b;
  const float w = v - 2;
  return c / 2 * (w * w * ((wide + 1) * w + wide) + 2) + b;
}

// The out curve run backwards in time and value. It is asked with a start of 0 so that b is added
// only once.
float M::BounceEaseIn(float t, float b, float c, float d) { return c - BounceEaseOut(d - t, 0, c, d) + b; }

// Four parabolas of the same steepness k, each meeting the next at the value b + c. The added
// constants are the heights of the low points between impacts. With b = 0, c = 1 and u = 0.5 the
// second applies: w is about -0.04545, k * w * w is 0.015625, and the result is 0.765625.
float M::BounceEaseOut(float t, float b, float c, float d) {
  constexpr float k = 7.5625f;
  const float u = t / d;
  if (u < 1 / 2.75f) return c * (k * u * u) + b;
  if (static_cast<double>(u) < 2 / 2.75) {
    const float w = u - 1.5f / 2.75f;
    return c * (k * w * w + 0.75f) + b;
  }
  if (u < 2.5f / 2.75f) {
    const float w = u - 2.25f / 2.75f;
    return c * (k * w * w + 0.9375f) + b;
  }
  const float w = u - 2.625f / 2.75f;
  return c * (k * w * w + 0.984375f) + b;
}

float M::BounceEaseInOut(float t, float b, float c, float d) {
  // Each half runs a whole bounce at double speed and half height. For b = 0, c = 1, d = 1 and t =
  // 0.25 this is (1 - BounceEaseOut(0.5)) * 0.5 = 0.1171875.
  if (t < d / 2) return (c - BounceEaseOut(d - 2 * t, 0, c, d)) * 0.5f + b;
  return BounceEaseOut(2 * t - d, 0, c, d) * 0.5f + c * 0.5f + b;
}

// With d above 0, a t beyond d makes the radicand negative and the result NaN, so callers must
// keep t in range.
float M::CircleEaseIn(float t, float b, float c, float d) {
  const float u = t / d;
  return -c * (std::sqrt(1 - u * u) - 1) + b;
}

float M::CircleEaseOut(float t, float b, float c, float d) {
  const float w = t / d - 1;
  return c * std::sqrt(1 - w * w) + b;
}

float M::CircleEaseInOut(float t, float b, float c, float d) {
  const float v = t / (d / 2);
  if (v < 1) return -c / 2 * (std::sqrt(1 - v * v) - 1) + b;
  const float w = v - 2;
  return c / 2 * (std::sqrt(1 - w * w) + 1) + b;
}

float M::CubicEaseIn(float t, float b, float c, float d) {
  const float u = t / d;
  return c * u * u * u + b;
}

// w runs from -1 to 0, and its odd power keeps the sign, hence + 1 here. Halfway, with b = 0 and c
// = 1, the value is -0.125 + 1 = 0.875.
float M::CubicEaseOut(float t, float b, float c, float d) {
  const float w = t / d - 1;
  return c * (w * w * w + 1) + b;
}

float M::CubicEaseInOut(float t, float b, float c, float d) {
  const float v = t / (d / 2);
  if (v < 1) return c / 2 * v * v * v + b;
  const float w = v - 2;
  return c / 2 * (w * w * w + 2) + b;
}

float M::ElasticEaseIn(float t, float b, float c, float d) { return ElasticEaseInFull(t, b, c, d, 0, 0); }
float M::ElasticEaseOut(float t, float b, float c, float d) { return ElasticEaseOutFull(t, b, c, d, 0, 0); }
float M::ElasticEaseInOut(float t, float b, float c, float d) { return ElasticEaseInOutFull(t, b, c, d, 0, 0); }

float M::ElasticEaseInFull(float t, float b, float c, float d, float a, float p) {
  // The decaying wave never reaches zero by itself: 2^-10 of the amplitude is left at this end.
  // The early returns make both ends exact, and t = 0 gives b even when d is 0.
  if (t == 0) return b;
  const float u = t / d;
  if (u == 1) return b + c;
  if (p == 0) p = d * 0.3f;
  const Spring spring = SpringOf(c, a, p);
  const float w = u - 1;
  return -(spring.Amplitude * Pow2(10 * w) * Sin((w * d - spring.Phase) * _2PI / p)) + b;
}

float M::ElasticEaseOutFull(float t, float b, float c, float d, float a, float p) {
  if (t == 0) return b;
  const float u = t / d;
  if (u == 1) return b + c;
  if (p == 0) p = d * 0.3f;
  const Spring spring = SpringOf(c, a, p);
  return spring.Amplitude * Pow2(-10 * u) * Sin((u * d - spring.Phase) * _2PI / p) + c + b;
}

float M::ElasticEaseInOutFull(float t, float b, float c, float d, float a, float p) {
  if (t == 0) return b;
  const float v = t / (d / 2);
  if (v == 2) return b + c;
  // The period is a share of the whole duration, but w * d below advances by 2 d over the curve,
  // because v runs to 2.
  if (p == 0) p = d * 0.45f;
  const Spring spring = SpringOf(c, a, p);
  const float w = v - 1;
  const float wave = Sin((w * d - spring.Phase) * _2PI / p);
  // The envelope grows up to the middle and decays after it, so the strongest swing lies around t
  // = d / 2.
  if (v < 1) return -0.5f * (spring.Amplitude * Pow2(10 * w) * wave) + b;
  return spring.Amplitude * Pow2(-10 * w) * wave * 0.5f + c + b;
}

float M::ExpoEaseIn(float t, float b, float c, float d) {
  // Without the test the start would be off by 2^-10 c - 0.001 c, slightly past b on the far side
  // from the target.
  return t == 0 ? b : c * Pow2(10 * (t / d - 1)) + b - c * 0.001f;
}

// The power still holds 2^-10 at the end, which would leave the curve at about b + 0.999 c, so t =
// d is answered directly.
float M::ExpoEaseOut(float t, float b, float c, float d) { return t == d ? b + c : c * (1 - Pow2(-10 * t / d)) + b; }

float M::ExpoEaseInOut(float t, float b, float c, float d) {
  if (t == 0) return b;
  if (t == d) return b + c;
  const float v = t / (d / 2);
  if (v < 1) return c / 2 * Pow2(10 * (v - 1)) + b;
  return c / 2 * (2 - Pow2(-10 * (v - 1))) + b;
}

float M::QuadEaseIn(float t, float b, float c, float d) {
  const float u = t / d;
  return c * u * u + b;
}

float M::QuadEaseOut(float t, float b, float c, float d) {
  const float u = t / d;
  return -c * u * (u - 2) + b;
}

float M::QuadEaseInOut(float t, float b, float c, float d) {
  const float v = t / (d / 2);
  if (v < 1) return c / 2 * v * v + b;
  // Shifted by 1, not by 2 as in the higher powers: w runs from 0 to 1, and w * (w - 2) from 0 to
  // -1.
  const float w = v - 1;
  return -c / 2 * (w * (w - 2) - 1) + b;
}

float M::QuartEaseIn(float t, float b, float c, float d) {
  const float u = t / d;
  return c * u * u * u * u + b;
}

// An even power loses the sign of w, so the curve is negated: w^4 - 1 runs from -1 to 0.
float M::QuartEaseOut(float t, float b, float c, float d) {
  const float w = t / d - 1;
  return -c * (w * w * w * w - 1) + b;
}

float M::QuartEaseInOut(float t, float b, float c, float d) {
  const float v = t / (d / 2);
  if (v < 1) return c / 2 * v * v * v * v + b;
  const float w = v - 2;
  return -c / 2 * (w * w * w * w - 2) + b;
}

float M::QuintEaseIn(float t, float b, float c, float d) {
  const float u = t / d;
  return c * u * u * u * u * u + b;
}

float M::QuintEaseOut(float t, float b, float c, float d) {
  const float w = t / d - 1;
  return c * (w * w * w * w * w + 1) + b;
}

float M::QuintEaseInOut(float t, float b, float c, float d) {
  const float v = t / (d / 2);
  if (v < 1) return c / 2 * v * v * v * v * v + b;
  const float w = v - 2;
  return c / 2 * (w * w * w * w * w + 2) + b;
}

float M::SineEaseIn(float t, float b, float c, float d) { return -c * Cos(t / d * _HALF_PI) + c + b; }
float M::SineEaseOut(float t, float b, float c, float d) { return c * Sin(t / d * _HALF_PI) + b; }
float M::SineEaseInOut(float t, float b, float c, float d) { return -c / 2 * (Cos(kPi * t / d) - 1) + b; }

float M::StrongEaseIn(float t, float b, float c, float d) { return QuintEaseIn(t, b, c, d); }
float M::StrongEaseOut(float t, float b, float c, float d) { return QuintEaseOut(t, b, c, d); }
float M::StrongEaseInOut(float t, float b, float c, float d) { return QuintEaseInOut(t, b, c, d); }

// The table must follow EaseStyle entry by entry, as a value is used directly as an index. A style
// added without its curve would get null or a neighbour's curve. The objects are static, so
// callers do not own the pointer.
const Ease* EaseMethods::GetEase(EaseStyle style) {
  // In the order of the styles. Made once, so that each style always gives the same object.
  static const std::array<Ease, 37> kCurves = {
      M::LinearEaseNone,   M::LinearEaseIn, M::LinearEaseOut, M::LinearEaseInOut, M::BackEaseIn,    M::BackEaseOut,
      M::BackEaseInOut,    M::BounceEaseIn, M::BounceEaseOut, M::BounceEaseInOut, M::CircleEaseIn,  M::CircleEaseOut,
      M::CircleEaseInOut,  M::CubicEaseIn,  M::CubicEaseOut,  M::CubicEaseInOut,  M::ElasticEaseIn, M::ElasticEaseOut,
      M::ElasticEaseInOut, M::ExpoEaseIn,   M::ExpoEaseOut,   M::ExpoEaseInOut,   M::QuadEaseIn,    M::QuadEaseOut,
      M::QuadEaseInOut,    M::QuartEaseIn,  M::QuartEaseOut,  M::QuartEaseInOut,  M::QuintEaseIn,   M::QuintEaseOut,
      M::QuintEaseInOut,   M::SineEaseIn,   M::SineEaseOut,   M::SineEaseInOut,   M::StrongEaseIn,  M::StrongEaseOut,
      M::StrongEaseInOut};
  // A negative style becomes a huge unsigned index and fails the bound check too.
  const auto index = static_cast<std::size_t>(style);
  return index < kCurves.size() ? &kCurves[index] : nullptr;
}

float EaseMethods::EasedLerp(const Ease& ease, float from, float to, float t) { return ease(t, from, to - from, 1); }

// Since b and c are ignored, EasedLerp with such an ease returns curve(t) whatever its limits are.
// An empty curve is noticed only when the ease is called, which throws std::bad_function_call.
Ease EaseMethods::FromAnimationCurve(AnimationCurve curve) {
  return [curve = std::move(curve)](float t, float, float, float) { return curve(t); };
}

Ease EaseMethods::FromVerticalScalingAnimationCurve(AnimationCurve curve) {
  return [curve = std::move(curve)](float t, float b, float c, float d) {
    // The test comes first so that a duration of zero never divides. With b = 0, c = 1, d = 2 and
    // t = 1 the result is curve(0.5).
    return d <= 0 ? c : (c - b) * curve(t / d) + b;
  };
}

Ease EaseMethods::FromScalingAnimationCurve(AnimationCurve curve) {
  return FromVerticalScalingAnimationCurve(std::move(curve));
}

// The curve runs from b + c * p0 to b + c * p3, so it meets the usual ends only with p0 = 0 and p3
// = 1. For 0, 0.5, 1, 1 at u = 0.5 the polynomial gives 0.1875 + 0.375 + 0.125 = 0.6875.
Ease EaseMethods::CubicBezier(float p0, float p1, float p2, float p3) {
  return [=](float t, float b, float c, float d) {
    const float u = t / d;
    const float r = 1 - u;
    return (r * r * r * p0 + 3 * r * r * u * p1 + 3 * r * u * u * p2 + u * u * u * p3) * c + b;
  };
}

// One eased share serves all components. It is not clamped, so Back and Elastic curves carry the
// result past the end points.
Vector2 EaseMethods::EaseVector2(const Ease& ease, Vector2 start, Vector2 end, float t, float dur) {
  return start + (end - start) * ease(t, 0, 1, dur);
}

Vector3 EaseMethods::EaseVector3(const Ease& ease, Vector3 start, Vector3 end, float t, float dur) {
  return start + (end - start) * ease(t, 0, 1, dur);
}

Vector4 EaseMethods::EaseVector4(const Ease& ease, Vector4 start, Vector4 end, float t, float dur) {
  return start + (end - start) * ease(t, 0, 1, dur);
}

Quaternion EaseMethods::EaseQuaternion(const Ease& ease, Quaternion start, Quaternion end, float t, float dur) {
  // The clamp cuts any overshoot, so a Back curve rests at an end rotation instead of turning
  // beyond it.
  return glm::slerp(start, end, std::clamp(ease(t, 0, 1, dur), 0.f, 1.f));
}

}  // namespace Orvalis::view_kit::easing
