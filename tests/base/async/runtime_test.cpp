/*
 * Checks the runtime that everything asynchronous runs on: its slots, its main queue, its random
 * numbers, its timers and above all its end. Only one runtime may exist at a time, so each test
 * builds its own and lets it go. Most timing tests use a `TestRuntime`, whose clock stands still
 * until the test advances it, and the last one uses the system clock. Shared witnesses show what
 * the end has released: coroutines and callbacks hold a share each, and the count must return to
 * 1.
 */
#include "orvalis/base/async/runtime.h"

#include <gmock/gmock.h>

#include "orvalis/base/async/combine.h"
#include "orvalis/base/async/timer.h"
#include "tests/support/test_runtime.h"

namespace Orvalis {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

struct Counter {
  std::atomic<int> Value = 0;
};

/// Uses another slot while it ends, and is older than that slot.
struct LateUser {
  ~LateUser() { ++Runtime::Current().Slot<Counter>().Value; }
};

// The second round must count to 8 again: a slot left over from the first would give more.
TEST(Runtime, EachOneStartsFromNothing) {
  EXPECT_THROW(Runtime::Current(), InvalidOperationError);
  for (int start = 0; start < 2; ++start) {
    Runtime runtime;
    EXPECT_THROW(Runtime(), InvalidOperationError);
    // Made before the `Counter` slot, so that `LateUser`, as it ends, reaches for a slot younger
    // than itself.
    runtime.Slot<LateUser>();

    std::vector<Task<>> users;
    for (int i = 0; i < 8; ++i) users.push_back(RunOnPool([] { ++Runtime::Current().Slot<Counter>().Value; }));
    WhenAll(users).Wait();
    EXPECT_EQ(runtime.Slot<Counter>().Value, 8);
  }
}

// The 3 is posted while the queue is being drained. It waits for the next drain, so work that
// keeps posting more cannot hold one drain up for ever.
TEST(Runtime, WorkPostedDuringADrainWaitsForTheNext) {
  Runtime runtime;
  std::vector<int> ran;
  runtime.Post(Context::Main, [&] {
    ran.push_back(1);
    runtime.Post(Context::Main, [&] { ran.push_back(3); });
  });
  runtime.Post(Context::Main, [&] { ran.push_back(2); });

  runtime.RunMainQueue();
  EXPECT_THAT(ran, ElementsAre(1, 2));
  runtime.RunMainQueue();
  EXPECT_THAT(ran, ElementsAre(1, 2, 3));
}

TEST(Runtime, ASeedRepeatsItsNumbers) {
  // The runtime is a temporary that ends with the return statement, which leaves room for the next
  // draw to make its own.
  const auto draw = [](std::optional<std::uint64_t> seed) { return Runtime({.RandomSeed = seed}).RandomBits(); };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(std::nullopt), draw(std::nullopt));
}

using Witness = std::shared_ptr<std::atomic<int>>;

// Both parameters are taken by value, so the coroutine holds a share of the witness until its
// frame is destroyed.
Task<> CountAfter(Task<> task, Witness resumed) {
  co_await task;
  ++*resumed;
}

// The source lives in the very frame that waits for it, so nobody can complete it, and only the
// end of the runtime can free the frame.
Task<> WaitForItself(Witness resumed) {
  const CompletionSource<> own;
  co_await own.GetTask();
  ++*resumed;
}

// Never finishes and is always between the pool and a timer, so the end catches it at a different
// point each time. The unnamed witness only shows whether its frame is freed.
Task<> HopForEver(Witness) {
  while (true) {
    co_await RunOnPool([] {}).Anywhere();
    co_await Delay(TimeSpan()).Anywhere();
  }
}

TEST(Runtime, ItsEndReleasesWhatIsInFlightAndRunsNoneOfIt) {
  // Repeated because the threads are somewhere else each time the runtime ends.
  for (int round = 0; round < 30; ++round) {
    const auto late = std::make_shared<std::atomic<int>>();
    const CompletionSource<> survivor;
    std::stop_source stop;
    std::atomic<bool> blocking = false;
    {
      test::TestRuntime runtime;
      CountAfter(CountAfter(Delay(1s, stop.get_token()), late), late).Forget();
      CountAfter(survivor.GetTask(), late).Forget();
      WaitForItself(late).Forget();
      for (int i = 0; i < 4; ++i) HopForEver(late).Forget();
      runtime.Post(Context::Main, [late] { ++*late; });
      runtime.Slot<Timer>() = Timer(1s, Context::Pool, [late] { ++*late; }, 1s);
      runtime.StartThread(
          [late](const std::stop_token& ending) { test::WaitUntil([&] { return ending.stop_requested(); }); });
      runtime.Post(Context::Pool, [&] {
        blocking = true;
        EXPECT_THROW(survivor.GetTask().Wait(), CancelledError);
      });
      // The runtime may end only after the pool task has begun, so that its wait on `survivor`,
      // which nothing completes in time, has to be broken off with a `CancelledError`.
      test::WaitUntil([&] { return blocking.load(); });
    }
    // Both sources outlive the runtime. Completing the one and stopping the other must now wake
    // nothing, so the count stays 0.
    survivor.SetResult();
    stop.request_stop();
    ASSERT_EQ(*late, 0);
    ASSERT_EQ(late.use_count(), 1);
  }
}

TEST(Timers, FireInOrderOnTheirContextUntilCancelled) {
  test::TestRuntime runtime;
  std::vector<std::string> log;
  const auto note = [&](const char* name) {
    return [&, name] { log.push_back(IsRunningOn(Context::Main) ? name : "off the main thread"); };
  };
  Timer repeating(1s, Context::Main, note("tick"), 2s);
  const Timer once(2s, Context::Main, note("once"));
  const Timer never(TimeSpan::Max(), Context::Main, note("never"));

  runtime.Advance(999ms);
  EXPECT_THAT(log, ElementsAre());
  runtime.Advance(4001ms);
  // The repeating timer is due at 1, 3 and 5 seconds and the single one at 2. The clock now stands
  // at 5, and the longest possible delay has not fired.
  EXPECT_THAT(log, ElementsAre("tick", "once", "tick", "tick"));

  // Due and queued, but not yet run.
  runtime.Clock().Advance(2s);
  runtime.RunDueTimers();
  // The tick due at 7 seconds is already in the main queue, and cancelling must still stop it: the
  // log keeps its four entries even an hour later.
  repeating.Cancel();
  runtime.Advance(1h);
  EXPECT_EQ(log.size(), 4);
}

TEST(Timers, KeepTheirOrderWhenTheClockJumps) {
  test::TestRuntime runtime;
  std::string log;
  const Timer first(1h, Context::Main, [&] { log += "timer "; });
  Delay(2h).Then(Context::Main, [&] { log += "delay"; });

  // One jump makes both due at once, and they must still run by due time, the one of 1 hour before
  // the one of 2.
  runtime.Clock().Advance(2h);
  runtime.Settle();
  EXPECT_EQ(log, "timer delay");
}

TEST(Timers, ADelayEndsByTheClockOrByItsToken) {
  test::TestRuntime runtime;
  std::stop_source stop;
  const auto quick = Delay(1s, stop.get_token());
  const auto slow = Delay(1h, stop.get_token());

  runtime.Advance(1s);
  // `quick` has ended by the clock already, so the stop no longer touches it, while `slow` is
  // cancelled. A delay that is given a stopped token is cancelled from the start.
  stop.request_stop();

  EXPECT_NO_THROW(quick.Wait());
  EXPECT_THROW(slow.Wait(), CancelledError);
  EXPECT_THROW(Delay(1s, stop.get_token()).Wait(), CancelledError);
  EXPECT_FALSE(runtime.UntilNextTimer());
}

TEST(Timers, RunByThemselvesOnTheSystemClock) {
  Runtime runtime;
  // Set first, so that the timer thread may already be waiting for the distant time when the 5 ms
  // delay arrives and has to go ahead of it.
  const auto distant = Delay(1h);
  const TimeSpan start = runtime.GetClock().Elapsed();
  Delay(5ms).Wait();
  // A timer may be late on a busy machine but never early, so only the lower bound is checked.
  EXPECT_GE(runtime.GetClock().Elapsed() - start, TimeSpan(5ms));
  EXPECT_FALSE(distant.IsDone());
}

}  // namespace
}  // namespace Orvalis
