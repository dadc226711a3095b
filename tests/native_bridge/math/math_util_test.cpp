/*
 * Checks the bridge's math helpers against values worked out by hand: timestamps from a set clock,
 * bit fields, hit tests on shapes, and angles. The geometric tests pass a small lambda and a table
 * of points to one shared checker, and the tables sit just inside, on and just outside each
 * border.
 */
#include "orvalis/native_bridge/math/math_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <numbers>

#include "tests/support/test_runtime.h"

namespace CoreKit::Util {
namespace {

using namespace Orvalis;

struct Case {
  Vector2 Point;
  bool Hits;
};

// Prints the point with a failed check, since the line number is the same for each row of a table.
void ExpectHits(auto hits, std::initializer_list<Case> cases) {
  for (const auto& [point, expected] : cases) EXPECT_EQ(hits(point), expected) << point.x << ", " << point.y;
}

TEST(MathUtil, TimeStampsAreLocal) {
  test::TestRuntime runtime;
  runtime.Clock().SetUtcNow(DateTime::UnixEpoch().AddTicks(15'000));
  // 15,000 ticks of 100 ns are 1.5 ms, which GetTimeNow rounds to 2 and NowMillisecond cuts to 1.
  // Both add the runtime's 8 hours of local offset; the second counts from year 1, hence the
  // 62,135,596,800,000 ms up to 1970.
  EXPECT_EQ(MathUtil::GetTimeNow(), 8 * 3'600'000u + 2);
  EXPECT_EQ(MathUtil::NowMillisecond(), 62'135'596'800'000 + std::int64_t{8} * 3'600'000 + 1);
}

TEST(MathUtil, ExtractsBitFieldsWithWrappingShifts) {
  EXPECT_EQ(MathUtil::getIntegerSomeBit(0xABCD1234, 0, 8), 0xABu);
  // Positions count from the highest bit and wrap at 32, so 36 to 44 means 4 to 12: the second and
  // third hex digits.
  EXPECT_EQ(MathUtil::getIntegerSomeBit(0xABCD1234, 36, 44), 0xBCu);
  EXPECT_EQ(MathUtil::getIntegerSomeBit_FromLow(0xABCD1234, 4, 8), 0x3u);
  EXPECT_EQ(MathUtil::getIntegerSomeBit_FromLow(0xABCD1234, 0, 32), 0xABCD1234u);
  EXPECT_EQ(MathUtil::getIntegerSomeBit_FromLow(0xABCD1234, INT_MIN, INT_MIN + 4), 0x4u);
  EXPECT_EQ(MathUtil::getIntegerSomeBit64_FromLow(0x0123456789ABCDEF, 8, 48), 0x456789ABCDu);
  // The 40 bits taken are 0x23456789AB, but the result keeps only the low 32, so the leading 23 is
  // lost.
  EXPECT_EQ(MathUtil::getUint64SomeBit(0x0123456789ABCDEF, 8, 48), 0x456789ABu);

  std::uint32_t mask = 0;
  // Bit 33 wraps to 1 and bit -1 to 31, which together give 0x80000002.
  MathUtil::SetBit(mask, 33);
  MathUtil::SetBit(mask, -1);
  EXPECT_EQ(mask, 0x80000002);
  EXPECT_TRUE(MathUtil::GetBit(mask, 63));
  EXPECT_FALSE(MathUtil::GetBit(mask, 32));
}

TEST(MathUtil, ATriangleHoldsItsEdgesButNotTheirExtensions) {
  // (8, -4) lies on the line through the slanted side and (8, 0) on that through the base, both
  // beyond the corners. The second check swaps two corners, so the winding must not matter.
  const std::initializer_list<Case> cases = {{{1, 1}, true},   {{4, 0}, true},  {{2, 2}, true},  {{3, 3}, false},
                                             {{8, -4}, false}, {{8, 0}, false}, {{0, -1}, false}};
  ExpectHits([](Vector2 p) { return MathUtil::IsPointInTriangle(p, {0, 0}, {4, 0}, {0, 4}); }, cases);
  ExpectHits([](Vector2 p) { return MathUtil::IsPointInTriangle(p, {0, 0}, {0, 4}, {4, 0}); }, cases);
}

TEST(MathUtil, CirclesMeetShapes) {
  ExpectHits([](Vector2 p) { return MathUtil::IsCircleIntersectLineSeg(p, 1, {0, 0}, {4, 0}); },
             {{{2, 1}, true}, {{2, 1.1}, false}, {{5, 0}, true}, {{4.8, 0.8}, false}, {{-1.1, 0}, false}});
  ExpectHits([](Vector2 p) { return MathUtil::IsCircleIntersectLineSeg(p, 1, {2, 2}, {2, 2}); },
             {{{2, 3}, true}, {{3, 3}, false}});
  ExpectHits([](Vector2 p) { return MathUtil::IsCircleIntersectRectangle(p, 1, {0, 0}, {4, 0}, {0, 2}); },
             {{{-3, -1}, true}, {{5, 0}, true}, {{0, 3.1}, false}, {{4.7, 2.7}, true}, {{4.8, 2.8}, false}});
  ExpectHits(
      [](Vector2 p) { return MathUtil::IsCircleIntersectFan(p, 1, {1, 1}, {5, 1}, std::numbers::pi_v<float> / 2); },
      {{{5.9, 1}, true}, {{6.1, 1}, false}, {{2, 3}, true}, {{2, -1}, true}, {{1, 4}, false}, {{-1, 1}, false}});
  ExpectHits([](Vector2 p) { return MathUtil::isCollisionWithCircle(p, {0, 0}, 2, 3); },
             {{{3, 4}, true}, {{3, 4.1}, false}});
}

TEST(MathUtil, AnglesAreDegreesCounterClockwise) {
  EXPECT_NEAR(MathUtil::Vec2ToAngle({-1, 1}), 135, 1e-4);
  EXPECT_NEAR(MathUtil::Vec2ToAngle(MathUtil::AngleToVec2(-30)), -30, 1e-4);
}

}  // namespace
}  // namespace CoreKit::Util
