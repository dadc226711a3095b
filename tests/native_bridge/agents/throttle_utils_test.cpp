/*
 * Checks a call limiter by stepping an engine clock in milliseconds and counting how long calls
 * stay refused. The fixture allows one call per window of 1000 ms, and the tests then exceed that
 * limit, refresh it, or move the clock to its edges.
 */
#include "orvalis/native_bridge/agents/internal/throttle_utils.h"

#include <gtest/gtest.h>

#include "tests/support/test_engine.h"

namespace CoreKit::Util {
namespace {

using namespace std::chrono_literals;

class Throttle : public testing::Test, protected ThrottleUtils {
 protected:
  Throttle() {
    Orvalis::GameTime::Current().SetScale(0);  // Throttles go by the unscaled time.
    AddThrottleMethod({.Tag = "t", .DetectTimes = 1000, .LimitCounts = 1, .DeltaTimes = 50, .BaseLockTime = 100});
  }

  void Pass(Orvalis::TimeSpan span) {
    engine_.Frame(span);
    Update();
  }

  /// Exceeds the limit, and counts the milliseconds until a call is allowed again.
  int MeasureLock() {
    int waited = 0;
    // The call that ends the loop is itself counted, so the next measurement starts with the limit
    // already reached.
    for (; !CanExecute("t"); ++waited) Pass(1ms);
    return waited;
  }

  Orvalis::test::TestEngine engine_;
};

TEST_F(Throttle, LocksForLongerEachTimeUntilRefreshedCompletely) {
  Pass(1s);
  EXPECT_TRUE(CanExecute("t"));
  // Each lock adds 50 ms to the base of 100: 100 + 50, then 100 + 2 * 50, then 100 + 3 * 50.
  for (const int expected : {150, 200, 250}) EXPECT_EQ(MeasureLock(), expected);

  for (const auto& [refresh, expected] :
       {std::pair{ReFreshThrottleType::Current, 300}, {ReFreshThrottleType::Complete, 150}}) {
    ReFreshThrottleMethod("t", refresh);
    EXPECT_TRUE(CanExecute("t"));
    EXPECT_EQ(MeasureLock(), expected);
  }

  EXPECT_FALSE(CanExecute("t"));
  RemoveThrottleMethod("t");
  ReFreshThrottleMethod("t", ReFreshThrottleType::Complete);
  // A tag without a method is not limited, and refreshing it does no harm.
  EXPECT_TRUE(CanExecute("t"));
}

TEST_F(Throttle, StartsANewWindowOnlyAfterTheOldOneHasRunOut) {
  Pass(1s);
  EXPECT_TRUE(CanExecute("t"));
  Pass(1001ms);
  EXPECT_TRUE(CanExecute("t"));
  // At exactly 1000 ms the old window still holds; the step of 1001 ms above ended it.
  Pass(1000ms);
  EXPECT_FALSE(CanExecute("t"));
}

TEST_F(Throttle, MeasuresALockAcrossTheWrapOfItsClock) {
  // The lock starts 70 ms before the largest int32, so its last 80 ms fall among negative times.
  Pass(std::chrono::milliseconds(INT32_MAX - 70));
  EXPECT_TRUE(CanExecute("t"));
  EXPECT_EQ(MeasureLock(), 150);
  EXPECT_LT(GetTime(), 0);
}

}  // namespace
}  // namespace CoreKit::Util
