/*
 * Hangs coroutines on tasks, completes or drops their sources, and looks at who resumed, on which
 * thread and with what outcome. The fixture supplies a runtime with a main queue, a pool and a
 * clock that tests advance by hand, plus a string source that most cases share. Work bound for the
 * main context waits until the test thread drains the queue, so checks made before and after that
 * step tell inline resumption from queued resumption. Blocking on such work without draining the
 * queue would hang.
 */
#include "orvalis/base/async/task.h"

#include <gmock/gmock.h>

#include <latch>
#include <thread>

#include "orvalis/base/async/combine.h"
#include "orvalis/base/scope_exit.h"
#include "tests/support/test_runtime.h"

namespace Orvalis {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// Puts one more coroutine between a result and its reader. The move lets results that cannot be
// copied, such as a unique_ptr, pass through.
template <class T>
Task<T> Relay(Task<T> task) {
  co_return co_await std::move(task);
}

/// Whether the coroutine found itself on the main thread after the wait.
Task<bool> ResumesOnMain(auto awaitable) {
  try {
    // Only FormatError is swallowed; any other failure, cancellation included, ends the returned
    // task instead of giving an answer.
    co_await std::move(awaitable);
  } catch (const FormatError&) {  // NOLINT(bugprone-empty-catch): the planted failure; only the thread matters here
  }
  co_return IsRunningOn(Context::Main);
}

// The runtime is declared first, so it is destroyed last and outlives the source and whatever
// still waits on it.
struct Tasks : ::testing::Test {
  test::TestRuntime runtime;
  CompletionSource<std::string> source;
};

TEST_F(Tasks, EveryWaiterGetsTheFirstOutcome) {
  // Long enough to live on the heap in common string implementations, so a waiter that moved the
  // shared result away would leave later ones an empty text.
  const std::string text(100, 'x');
  const auto early = Relay(source.GetTask());
  const auto second = Relay(early);
  EXPECT_FALSE(early.IsDone());

  EXPECT_TRUE(source.SetResult(text));
  // A second completion is refused and must not disturb the text already set.
  EXPECT_FALSE(source.SetCancelled());

  // Waiters on the completing thread have run already.
  for (const auto& task : {early, second, Relay(early)}) {
    // The third entry starts after completion and so covers awaiting a task that is already done.
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Wait(), text);
  }
}

TEST_F(Tasks, PassOnTheSameFailureAndValuesThatOnlyMove) {
  const auto error = std::make_exception_ptr(FormatError("bad"));
  const auto failed = Relay(Relay(source.GetTask()));
  source.SetError(error);
  // Exception pointers compare by identity: the very same exception object has to come through
  // both relays, not a copy.
  EXPECT_EQ(failed.Failure(), error);
  EXPECT_THROW(failed.Wait(), FormatError);

  EXPECT_EQ(*runtime.Await(Relay(RunOnPool([] { return std::make_unique<int>(7); }))), 7);
}

TEST_F(Tasks, ResumeWhereTheAwaiterAsks) {
  const auto plain = ResumesOnMain(source.GetTask());
  const auto anywhere = ResumesOnMain(source.GetTask().Anywhere());
  // Joining first means SetResult has returned before the checks, so a plain waiter that is still
  // pending is held by the main queue and not by timing.
  std::thread([&] { source.SetResult("from a foreign thread"); }).join();

  EXPECT_FALSE(anywhere.Wait());
  EXPECT_FALSE(plain.IsDone());
  runtime.RunMainQueue();
  EXPECT_TRUE(plain.Wait());

  const auto failed = Task<>::Failed(std::make_exception_ptr(FormatError()));
  EXPECT_TRUE(ResumesOnMain(failed.Anywhere()).Wait());
  // An explicit context is honoured even when the task is already done, whereas Anywhere above
  // simply stays on the current thread.
  EXPECT_FALSE(ResumesOnMain(failed.ResumeOn(Context::Pool)).Wait());
  EXPECT_FALSE(ResumesOnMain(SwitchTo(Context::Pool)).Wait());
  // The inner Wait yields the task that the job returned; Await then drains the main queue that
  // this task needs.
  EXPECT_TRUE(runtime.Await(RunOnPool([&] { return ResumesOnMain(failed.ResumeOn(Context::Main)); }).Wait()));
}

TEST_F(Tasks, APoolThreadMayAdoptTheMainContextForOneJob) {
  const auto adopted = RunOnPool([&] {
                         // The coroutine started next takes Main as the context to return to,
                         // although it runs on a pool thread.
                         SetCurrentContext(Context::Main);
                         return ResumesOnMain(source.GetTask());
                       }).Wait();
  runtime.Settle();
  // The adopted context ends with its job; otherwise a later job on the same thread would take
  // itself for the main one.
  EXPECT_EQ(RunOnPool(CurrentContext).Wait(), Context::Pool);

  RunOnPool([&] { source.SetResult(""); }).Wait();
  EXPECT_TRUE(runtime.Await(adopted));
}

TEST_F(Tasks, ForgottenFailuresReachTheErrorSink) {
  std::vector<std::string> reported;
  runtime.SetErrorSink([&](const std::exception_ptr& error) { reported.push_back(MessageOf(error)); });

  Task<int>::Completed(1).Forget();
  Task<>::Failed(std::make_exception_ptr(Error("at once"))).Forget();
  // Still pending when forgotten, so its failure can be reported only once the source fails below.
  Relay(source.GetTask()).Forget();
  source.SetError(std::make_exception_ptr(Error("later")));
  runtime.Post(Context::Main, [] { throw Error("in a job"); });
  runtime.Settle();

  EXPECT_THAT(reported, ElementsAre("at once", "later", "in a job"));
}

Task<> WatchOwnEnd(Task<> task, std::vector<std::string>* log) {
  // The guard lives in the coroutine frame and logs whether the body finishes or the frame is
  // destroyed while suspended. "resumed" comes first only if the wait succeeds.
  const ScopeExit end([log] { log->push_back(IsRunningOn(Context::Main) ? "ended on main" : "ended elsewhere"); });
  co_await task;
  log->push_back("resumed");
}

TEST_F(Tasks, WaitersOfASourceThatIsGoneAreDestroyedOnTheirOwnThread) {
  std::vector<std::string> log;
  std::optional<CompletionSource<>> lost(std::in_place);
  const auto waiter = WatchOwnEnd(lost->GetTask(), &log);

  // The last source goes away on a pool thread, yet the waiter's locals must be destroyed on main,
  // which Settle gives the chance to do.
  RunOnPool([&] { lost.reset(); }).Wait();
  runtime.Settle();

  EXPECT_THAT(log, ElementsAre("ended on main"));
  EXPECT_THROW(waiter.Wait(), CancelledError);
}

TEST_F(Tasks, WhenAllWaitsForTheRestAfterAFailure) {
  using Text = Task<std::string>;
  // Results keep the order of the input, not of completion: "second" is ready long before "first".
  const auto fine = WhenAll(std::vector{source.GetTask(), Text::Completed("second")});
  const auto failing = WhenAll(std::vector{Text::Failed(std::make_exception_ptr(FormatError())), source.GetTask()});
  runtime.Settle();
  EXPECT_FALSE(failing.IsDone());

  source.SetResult("first");

  EXPECT_THAT(fine.Wait(), ElementsAre("first", "second"));
  EXPECT_THROW(failing.Wait(), FormatError);
  EXPECT_TRUE(WhenAll(std::vector<Task<>>()).IsDone());
}

TEST_F(Tasks, TheLoserOfARaceRunsOn) {
  const auto work = Relay(source.GetTask());
  const auto tight = FinishesWithin(work, 4s);
  const auto generous = FinishesWithin(work, 15s);

  runtime.Advance(4s);
  // Giving up on the wait leaves the work itself untouched, so it can still deliver "late" below.
  EXPECT_FALSE(tight.Wait());

  source.SetResult("late");
  EXPECT_TRUE(generous.Wait());
  EXPECT_EQ(work.Wait(), "late");
  // The 15 s timer must go once the work wins, or it would linger with nothing to do.
  EXPECT_FALSE(runtime.UntilNextTimer());
}

TEST_F(Tasks, JobsThatWaitForOtherJobsNeverUseUpThePool) {
  constexpr int kJobs = 30;
  std::atomic<int> started = 0;
  std::vector<Task<std::string>> jobs;
  for (int i = 0; i < kJobs; ++i) {
    jobs.push_back(RunOnPool([&, last = source] {
      // The counter is atomic, so exactly one job sees 30. The other 29 block until then, which
      // would hang a pool that stopped adding threads too early.
      if (++started == kJobs) last.SetResult("all here");
      return last.GetTask().Wait();
    }));
  }
  EXPECT_THAT(runtime.Await(WhenAll(jobs)), ::testing::Each("all here"));
}

TEST_F(Tasks, EightJobsMayBlockOnANinth) {
  std::latch together(8);
  std::vector<Task<int>> jobs;
  for (int i = 0; i < 8; ++i) {
    jobs.push_back(RunOnPool([&, i] {
      // The latch holds all eight until each has its own thread, so the inner jobs need yet
      // another thread to run on.
      together.arrive_and_wait();
      return RunOnPool([i] { return i; }).Wait();
    }));
  }
  EXPECT_THAT(WhenAll(jobs).Wait(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
}

TEST_F(Tasks, ALongLineOfWaitersDoesNotOverflowTheStack) {
  Task<std::string> last = source.GetTask();
  // If each completion resumed the next waiter by a nested call, 30,000 levels would pile up on
  // one stack.
  for (int i = 0; i < 30'000; ++i) last = Relay(std::move(last));
  source.SetResult("through");
  EXPECT_EQ(runtime.Await(last), "through");
}

TEST(TasksWithoutARuntime, FailWhenTheyNeedOne) {
  EXPECT_THROW(RunOnPool([] {}).Wait(), InvalidOperationError);
}

TEST_F(Tasks, CompletionRacesSafelyWithAwaiting) {
  for (int round = 0; round < 2000; ++round) {
    const CompletionSource<int> racing;
    runtime.Post(Context::Pool, [racing, round] { racing.SetResult(round); });
    // The setter and the awaiting job run in either order, and many rounds give both orders a
    // chance. The first Wait yields the relay task, the second its number.
    ASSERT_EQ(RunOnPool([racing] { return Relay(racing.GetTask()); }).Wait().Wait(), round);
  }
}

}  // namespace
}  // namespace Orvalis
