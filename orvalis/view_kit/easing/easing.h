#pragma once

#include <cstdint>
#include <functional>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/platform/scene/geometry.h"

/// The classic easing curves in their four-argument form: elapsed time t, start value b, total change c and duration d.
/// A curve gives b at t = 0 and b + c at t = d unless its comment says otherwise. Arithmetic is in floats; powers of
/// two, sines, cosines and arcsines are taken in double precision and rounded. d = 0 follows the rules of floating
/// point. Pure, so any thread may use them.
namespace Orvalis::view_kit::easing {

using Ease = std::function<float(float t, float b, float c, float d)>;

/// A curve that is evaluated at a time, such as a keyframed animation curve.
using AnimationCurve = std::function<float(float time)>;

ORVALIS_ENUM(EaseStyle, std::int32_t, Linear, LinearEaseIn, LinearEaseOut, LinearEaseInOut, BackEaseIn, BackEaseOut,
             BackEaseInOut, BounceEaseIn, BounceEaseOut, BounceEaseInOut, CircleEaseIn, CircleEaseOut, CircleEaseInOut,
             CubicEaseIn, CubicEaseOut, CubicEaseInOut, ElasticEaseIn, ElasticEaseOut, ElasticEaseInOut, ExpoEaseIn,
             ExpoEaseOut, ExpoEaseInOut, QuadEaseIn, QuadEaseOut, QuadEaseInOut, QuartEaseIn, QuartEaseOut,
             QuartEaseInOut, QuintEaseIn, QuintEaseOut, QuintEaseInOut, SineEaseIn, SineEaseOut, SineEaseInOut,
             StrongEaseIn, StrongEaseOut, StrongEaseInOut);

/// Flags for callers that ease some axes only; nothing here reads them.
ORVALIS_ENUM(AxisConstraint, std::int32_t, None = 0, X = 2, Y = 4, Z = 8, W = 16);

/// The formulas.
struct ORVALIS_API ConcreteEaseMethods {
  static constexpr float _2PI = 6.2831855f;
  static constexpr float _HALF_PI = 1.5707964f;

  /// The overshoot of the plain Back curves.
  static constexpr float kBackOvershoot = 1.70158f;

  static float LinearEaseNone(float t, float b, float c, float d);
  static float LinearEaseIn(float t, float b, float c, float d);
  static float LinearEaseOut(float t, float b, float c, float d);
  static float LinearEaseInOut(float t, float b, float c, float d);

  /// Back curves overshoot by `s`; the in-out form by 1.525 times as much.
  static float BackEaseIn(float t, float b, float c, float d);
  static float BackEaseOut(float t, float b, float c, float d);
  static float BackEaseInOut(float t, float b, float c, float d);
  static float BackEaseInFull(float t, float b, float c, float d, float s);
  static float BackEaseOutFull(float t, float b, float c, float d, float s);
  static float BackEaseInOutFull(float t, float b, float c, float d, float s);

  static float BounceEaseIn(float t, float b, float c, float d);
  static float BounceEaseOut(float t, float b, float c, float d);
  static float BounceEaseInOut(float t, float b, float c, float d);

  static float CircleEaseIn(float t, float b, float c, float d);
  static float CircleEaseOut(float t, float b, float c, float d);
  static float CircleEaseInOut(float t, float b, float c, float d);

  static float CubicEaseIn(float t, float b, float c, float d);
  static float CubicEaseOut(float t, float b, float c, float d);
  static float CubicEaseInOut(float t, float b, float c, float d);

  /// The plain forms are the full ones with amplitude 0 and period 0, which mean c and 0.3 d (0.45 d in-out).
  static float ElasticEaseIn(float t, float b, float c, float d);
  static float ElasticEaseOut(float t, float b, float c, float d);
  static float ElasticEaseInOut(float t, float b, float c, float d);
  static float ElasticEaseInFull(float t, float b, float c, float d, float a, float p);
  static float ElasticEaseOutFull(float t, float b, float c, float d, float a, float p);
  static float ElasticEaseInOutFull(float t, float b, float c, float d, float a, float p);

  /// Expo In ends at b + 0.999 c.
  static float ExpoEaseIn(float t, float b, float c, float d);
  static float ExpoEaseOut(float t, float b, float c, float d);
  static float ExpoEaseInOut(float t, float b, float c, float d);

  static float QuadEaseIn(float t, float b, float c, float d);
  static float QuadEaseOut(float t, float b, float c, float d);
  static float QuadEaseInOut(float t, float b, float c, float d);

  static float QuartEaseIn(float t, float b, float c, float d);
  static float QuartEaseOut(float t, float b, float c, float d);
  static float QuartEaseInOut(float t, float b, float c, float d);

  static float QuintEaseIn(float t, float b, float c, float d);
  static float QuintEaseOut(float t, float b, float c, float d);
  static float QuintEaseInOut(float t, float b, float c, float d);

  static float SineEaseIn(float t, float b, float c, float d);
  static float SineEaseOut(float t, float b, float c, float d);
  static float SineEaseInOut(float t, float b, float c, float d);

  /// The same as the Quint curves.
  static float StrongEaseIn(float t, float b, float c, float d);
  static float StrongEaseOut(float t, float b, float c, float d);
  static float StrongEaseInOut(float t, float b, float c, float d);
};

/// One shared `Ease` per style, made on first use, and what is made from curves.
struct ORVALIS_API EaseMethods {
  /// Null outside the styles.
  static const Ease* GetEase(EaseStyle style);

  static const Ease& LinearEaseNone() { return Of(EaseStyle::Linear); }
  static const Ease& LinearEaseIn() { return Of(EaseStyle::LinearEaseIn); }
  static const Ease& LinearEaseOut() { return Of(EaseStyle::LinearEaseOut); }
  static const Ease& LinearEaseInOut() { return Of(EaseStyle::LinearEaseInOut); }
  static const Ease& BackEaseIn() { return Of(EaseStyle::BackEaseIn); }
  static const Ease& BackEaseOut() { return Of(EaseStyle::BackEaseOut); }
  static const Ease& BackEaseInOut() { return Of(EaseStyle::BackEaseInOut); }
  static const Ease& BounceEaseIn() { return Of(EaseStyle::BounceEaseIn); }
  static const Ease& BounceEaseOut() { return Of(EaseStyle::BounceEaseOut); }
  static const Ease& BounceEaseInOut() { return Of(EaseStyle::BounceEaseInOut); }
  static const Ease& CircleEaseIn() { return Of(EaseStyle::CircleEaseIn); }
  static const Ease& CircleEaseOut() { return Of(EaseStyle::CircleEaseOut); }
  static const Ease& CircleEaseInOut() { return Of(EaseStyle::CircleEaseInOut); }
  static const Ease& CubicEaseIn() { return Of(EaseStyle::CubicEaseIn); }
  static const Ease& CubicEaseOut() { return Of(EaseStyle::CubicEaseOut); }
  static const Ease& CubicEaseInOut() { return Of(EaseStyle::CubicEaseInOut); }
  static const Ease& ElasticEaseIn() { return Of(EaseStyle::ElasticEaseIn); }
  static const Ease& ElasticEaseOut() { return Of(EaseStyle::ElasticEaseOut); }
  static const Ease& ElasticEaseInOut() { return Of(EaseStyle::ElasticEaseInOut); }
  static const Ease& ExpoEaseIn() { return Of(EaseStyle::ExpoEaseIn); }
  static const Ease& ExpoEaseOut() { return Of(EaseStyle::ExpoEaseOut); }
  static const Ease& ExpoEaseInOut() { return Of(EaseStyle::ExpoEaseInOut); }
  static const Ease& QuadEaseIn() { return Of(EaseStyle::QuadEaseIn); }
  static const Ease& QuadEaseOut() { return Of(EaseStyle::QuadEaseOut); }
  static const Ease& QuadEaseInOut() { return Of(EaseStyle::QuadEaseInOut); }
  static const Ease& QuartEaseIn() { return Of(EaseStyle::QuartEaseIn); }
  static const Ease& QuartEaseOut() { return Of(EaseStyle::QuartEaseOut); }
  static const Ease& QuartEaseInOut() { return Of(EaseStyle::QuartEaseInOut); }
  static const Ease& QuintEaseIn() { return Of(EaseStyle::QuintEaseIn); }
  static const Ease& QuintEaseOut() { return Of(EaseStyle::QuintEaseOut); }
  static const Ease& QuintEaseInOut() { return Of(EaseStyle::QuintEaseInOut); }
  static const Ease& SineEaseIn() { return Of(EaseStyle::SineEaseIn); }
  static const Ease& SineEaseOut() { return Of(EaseStyle::SineEaseOut); }
  static const Ease& SineEaseInOut() { return Of(EaseStyle::SineEaseInOut); }
  static const Ease& StrongEaseIn() { return Of(EaseStyle::StrongEaseIn); }
  static const Ease& StrongEaseOut() { return Of(EaseStyle::StrongEaseOut); }
  static const Ease& StrongEaseInOut() { return Of(EaseStyle::StrongEaseInOut); }

  /// ease(t, from, to - from, 1): `t` is a share of 1.
  static float EasedLerp(const Ease& ease, float from, float to, float t);

  /// The curve's value at t; the other arguments are not used.
  static Ease FromAnimationCurve(AnimationCurve curve);
  /// These two read their third argument as the end value: (c - b) curve(t / d) + b, and c when d <= 0. So they agree
  /// with the classic curves only where b = 0, as in the vector functions.
  static Ease FromVerticalScalingAnimationCurve(AnimationCurve curve);
  static Ease FromScalingAnimationCurve(AnimationCurve curve);
  /// c B(t / d) + b for the one-dimensional Bézier polynomial of these control values; no time axis is solved for.
  static Ease CubicBezier(float p0, float p1, float p2, float p3);

  /// start + (end - start) ease(t, 0, 1, dur), for each component.
  static Vector2 EaseVector2(const Ease& ease, Vector2 start, Vector2 end, float t, float dur);
  static Vector3 EaseVector3(const Ease& ease, Vector3 start, Vector3 end, float t, float dur);
  static Vector4 EaseVector4(const Ease& ease, Vector4 start, Vector4 end, float t, float dur);
  /// The spherical interpolation by ease(t, 0, 1, dur), held within 0 to 1.
  static Quaternion EaseQuaternion(const Ease& ease, Quaternion start, Quaternion end, float t, float dur);

 private:
  static const Ease& Of(EaseStyle style) { return *GetEase(style); }
};

}  // namespace Orvalis::view_kit::easing
