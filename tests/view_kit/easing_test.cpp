/*
 * Checks the easing functions against tables of expected values and against small results that can
 * be worked out by hand. The table tests look up a function by style or kind, call it with the
 * arguments of each row and compare through `ExpectClose`. The other tests cover identity of the
 * shared objects, end points and overshoot, adapters, and easing of vectors and rotations.
 */
#include "orvalis/view_kit/easing/easing.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Orvalis::view_kit::easing {
namespace {

struct CurveCase {
  int Style;
  float T, B, C, D;
  double Expected;
};

/// Kinds 0 to 2 are the Back curves with overshoot `First`; 3 to 5 the Elastic ones with amplitude `First` and period
/// `Second`.
struct FullCase {
  int Kind;
  float T, B, C, D, First, Second;
  double Expected;
};

#include "tests/view_kit/easing_values.inc"

// The curves are computed in floats, the expected values in double precision.
void ExpectClose(double actual, double expected) {
  // The tolerance is absolute up to 1 and relative above it: 2e-5 for an expected 0.5, but 2e-3
  // for 100.
  EXPECT_NEAR(actual, expected, 2e-5 * std::max(1.0, std::abs(expected)));
}

TEST(Easing, EveryStyleMatchesItsFormula) {
  for (const CurveCase& each : kCurveCases) {
    SCOPED_TRACE(testing::Message() << EnumName(static_cast<EaseStyle>(each.Style)) << " at " << each.T);
    const Ease* ease = EaseMethods::GetEase(static_cast<EaseStyle>(each.Style));
    ASSERT_NE(ease, nullptr);
    ExpectClose((*ease)(each.T, each.B, each.C, each.D), each.Expected);
  }
}

TEST(Easing, TheFullFormsTakeOvershootAmplitudeAndPeriod) {
  using M = ConcreteEaseMethods;
  using Full = float (*)(float, float, float, float, float, float);
  // The position is the row's `Kind`, so the order must stay as it is. The Back forms take five
  // arguments; their wrappers drop the sixth to fit the common signature.
  const Full kinds[] = {
      [](float t, float b, float c, float d, float s, float) { return M::BackEaseInFull(t, b, c, d, s); },
      [](float t, float b, float c, float d, float s, float) { return M::BackEaseOutFull(t, b, c, d, s); },
      [](float t, float b, float c, float d, float s, float) { return M::BackEaseInOutFull(t, b, c, d, s); },
      M::ElasticEaseInFull,
      M::ElasticEaseOutFull,
      M::ElasticEaseInOutFull};
  for (const FullCase& each : kFullCases) {
    SCOPED_TRACE(testing::Message() << "kind " << each.Kind << " at " << each.T << ", " << each.First);
    ExpectClose(kinds[each.Kind](each.T, each.B, each.C, each.D, each.First, each.Second), each.Expected);
  }
}

TEST(Easing, StylesAreSharedObjectsAndOnlyTheirNumbersSelectOne) {
  // Compares addresses, not results: a lookup by style and the named accessor must give the same
  // object.
  EXPECT_EQ(EaseMethods::GetEase(EaseStyle::Linear), &EaseMethods::LinearEaseNone());
  EXPECT_EQ(EaseMethods::GetEase(EaseStyle::StrongEaseInOut), &EaseMethods::StrongEaseInOut());
  EXPECT_NE(&EaseMethods::LinearEaseNone(), &EaseMethods::LinearEaseInOut());
  EXPECT_EQ(&EaseMethods::BounceEaseOut(), &EaseMethods::BounceEaseOut());
  // Numbers without a style give null instead of some default curve.
  EXPECT_EQ(EaseMethods::GetEase(static_cast<EaseStyle>(37)), nullptr);
  EXPECT_EQ(EaseMethods::GetEase(static_cast<EaseStyle>(-1)), nullptr);
  EXPECT_EQ(static_cast<int>(AxisConstraint::W), 16);
}

TEST(Easing, ExpoInStopsShortAndBackOvershootsBothWays) {
  // The curve ends 0.001 short of the full change of 1.
  EXPECT_FLOAT_EQ(EaseMethods::ExpoEaseIn()(1, 0, 1, 1), 0.999f);
  EXPECT_EQ(EaseMethods::ElasticEaseOut()(0, 7, 1, 1), 7);
  EXPECT_LT(EaseMethods::BackEaseIn()(0.2f, 0, 1, 1), 0);
  EXPECT_GT(EaseMethods::BackEaseOut()(0.8f, 0, 1, 1), 1);
  // Half the way squared is 0.25, and 10 + 0.25 * 10 = 12.5.
  EXPECT_FLOAT_EQ(EaseMethods::EasedLerp(EaseMethods::QuadEaseIn(), 10, 20, 0.5f), 12.5f);
}

TEST(Easing, AdaptersEaseByCurvesAndPolynomials) {
  const AnimationCurve squared = [](float x) { return x * x; };
  // The plain adapter hands 0.5 straight to the curve; the three values of 100 have no influence.
  EXPECT_FLOAT_EQ(EaseMethods::FromAnimationCurve(squared)(0.5f, 100, 100, 100), 0.25f);
  // The scaling adapters take their third argument as the end, and guard a duration of 0.
  for (const Ease& scaling :
       {EaseMethods::FromVerticalScalingAnimationCurve(squared), EaseMethods::FromScalingAnimationCurve(squared)}) {
    // 1 of 2 is a share of 0.5, squared 0.25, so 2 + 0.25 * (10 - 2) = 4.
    EXPECT_FLOAT_EQ(scaling(1, 2, 10, 2), 4);
    // With a duration of 0 the result is the end value, not a division by zero.
    EXPECT_FLOAT_EQ(scaling(1, 2, 10, 0), 10);
  }
  // 0.125 p0 + 0.375 p1 + 0.375 p2 + 0.125 p3 at the middle.
  EXPECT_FLOAT_EQ(EaseMethods::CubicBezier(0, 1, 2, 4)(1, 5, 2, 2), 5 + 2 * (0.375f + 0.75f + 0.5f));
}

TEST(Easing, VectorsAndRotationsEaseByOneShare) {
  const Ease& quad = EaseMethods::QuadEaseIn();
  // The share is 0.5 squared, 0.25, for every component: x goes from 0 towards 8 and reaches 2, y
  // from 4 towards 0 and reaches 3.
  EXPECT_EQ(EaseMethods::EaseVector2(quad, {0, 4}, {8, 0}, 1, 2), Vector2(2, 3));
  EXPECT_EQ(EaseMethods::EaseVector3(quad, {0, 4, 1}, {8, 0, 1}, 1, 2), Vector3(2, 3, 1));
  EXPECT_EQ(EaseMethods::EaseVector4(quad, {0, 4, 1, -4}, {8, 0, 1, 4}, 1, 2), Vector4(2, 3, 1, -2));

  const Quaternion start = kNoRotation;
  const Quaternion end = RotationFromAngles({0, 0, 90});
  // A quarter of the 90 degrees is 22.5.
  EXPECT_NEAR(AnglesOf(EaseMethods::EaseQuaternion(quad, start, end, 1, 2)).z, 22.5, 1e-3);
  // Back overshoots, and the rotation is held at its end.
  EXPECT_NEAR(AnglesOf(EaseMethods::EaseQuaternion(EaseMethods::BackEaseOut(), start, end, 0.8f, 1)).z, 90, 1e-3);
}

}  // namespace
}  // namespace Orvalis::view_kit::easing
