/*
 * Checks the Loom component, which runs queued actions on the main thread, limits background
 * actions and manages routines by id. Actions append a mark to one string, and NextFrame advances
 * the engine and returns what was appended, so each expected string shows both frame and order. A
 * frame lasts 250 ms unless stated, which decides when delayed actions fall due.
 */
#include "orvalis/common/dispatch/loom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "orvalis/base/async/combine.h"
#include "orvalis/common/dispatch/loom_helper.h"
#include "orvalis/common/register.h"
#include "tests/support/test_engine.h"

namespace HostCommon::Utils {
namespace {

using namespace Orvalis;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

struct LoomTest : testing::Test {
  Loom::Action Note(char mark) {
    // A question mark in the result means that the action ran off the main thread.
    return [this, mark] { ran += IsRunningOn(Context::Main) ? mark : '?'; };
  }

  /// The loom keeps a source while its routine runs, so the routine may use the source's captures.
  Loom::RoutineSource EveryFrame(char mark) {
    return [this, mark]() -> Routine {  // NOLINT(cppcoreguidelines-avoid-capturing-lambda-coroutines)
      for (;; co_await Wait::NextFrame()) ran += mark;
    };
  }

  /// What ran since the last call, after one more frame.
  std::string NextFrame(TimeSpan length = 250ms) {
    engine.Frame(length);
    return std::exchange(ran, {});
  }

  std::string ran;
  // Destroyed before the string above, which routines and queued actions write to.
  test::TestEngine engine;
};

TEST_F(LoomTest, AnotherThreadQueuesAtOnceAndTheMainThreadCreates) {
  std::thread([&] {
    for (const char mark : {'a', 'b', 'c'}) Loom::QueueOnMainThread(Note(mark));
  }).join();
  // Queueing from another thread creates no object; the next frame does that on the main thread.
  EXPECT_FALSE(engine->Find("Loom"));
  EXPECT_EQ(NextFrame(), "abc");

  engine->LoadScene("next");
  EXPECT_THAT(engine->FindComponents<Loom>(), ElementsAre(Loom::Current()));
  EXPECT_EQ(Loom::Current()->Object().Name(), "Loom");
}

TEST_F(LoomTest, DueActionsRunInQueueingOrderAfterThePlainOnes) {
  Loom::QueueOnMainThread(Note('a'), 0.5f);
  Loom::QueueOnMainThread(Note('b'), 0.51f);
  Loom::QueueOnMainThread(Note('c'), 0.3f);
  Loom::QueueOnMainThread(Note('d'), -1);
  // This plain action runs before the overdue d. What it queues waits for the next frame, even
  // with a negative delay. That frame, at 0.5 s, runs g first, then a, c and f as they were
  // queued, though c was due before a. Action b, at 0.51 s, waits for the third.
  Loom::QueueOnMainThread([&] {
    ran += 'e';
    Loom::QueueOnMainThread(Note('f'), -1);
    Loom::QueueOnMainThread(Note('g'));
  });
  for (const char* expected : {"ed", "gacf", "b", ""}) EXPECT_EQ(NextFrame(), expected);
}

TEST_F(LoomTest, AThrowingActionIsReportedAndTheRestRun) {
  // Both delays fall within the first frame, so the plain and the delayed actions are each tested
  // with a failure in front.
  for (const float delay : {0.0f, 0.1f}) {
    Loom::QueueOnMainThread([] { throw Error("broken"); }, delay);
    Loom::QueueOnMainThread(Note('a'), delay);
  }
  EXPECT_EQ(NextFrame(), "aa");
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("broken"), HasSubstr("broken")));
}

TEST_F(LoomTest, ALaterOneTakesOverAndNoneFollowsADisabledOne) {
  const auto first = Loom::Current();
  Loom::QueueOnMainThread(Note('a'));
  // Registration lets AddComponent find the type by its name.
  RegisterCommon();
  const auto second = SceneObject::Create()->AddComponent("Loom").As<Loom>();
  EXPECT_EQ(NextFrame(), "a");
  first->SetEnabled(false);
  Loom::QueueOnMainThread(Note('b'));
  EXPECT_EQ(NextFrame(), "b");
  EXPECT_EQ(Loom::Current(), second);

  second->SetEnabled(false);
  Loom::QueueOnMainThread(Note('c'));
  Loom::QueueOnMainThread(Note('d'), 0.1f);
  // Enabling it again does not make it current, and the actions queued in between are lost.
  second->SetEnabled(true);
  EXPECT_EQ(NextFrame(), "");
  EXPECT_FALSE(Loom::Current());
}

TEST_F(LoomTest, TheHelperForwardsOnceItHasADispatcher) {
  Orvalis::Utils::LoomHelper helper;
  // Without a dispatcher these two calls are dropped, as neither mark ever appears.
  helper.RunOnMainThread(Note('a'));
  helper.RunAsyncThread(Note('b'));
  helper.Inject(Loom::Dispatcher());
  helper.RunAsyncThread([&] { helper.RunOnMainThread(Note('c'), 0.5f); });
  // The background action must have queued c before the frames begin; its 0.5 s then end in the
  // second one.
  engine.Runtime().Settle();
  for (const char* expected : {"", "c"}) EXPECT_EQ(NextFrame(), expected);
}

TEST_F(LoomTest, AtMostEightBackgroundActionsRunAndAFailureFreesItsSlot) {
  std::latch started(8), release(1);
  // The first action to get a freed slot stores how many of the eight had ended. Anything above
  // zero proves that it had to wait.
  std::atomic<int> ended = 0, endedBeforeNinth = -1;
  for (int i = 0; i < 8; ++i) {
    Loom::RunAsync([&] {
      started.count_down();
      release.wait();
      ++ended;
      throw Error("swallowed");
    });
  }
  started.wait();
  // More callers than the pool has threads, so the waiting ones could starve those that hold a slot.
  std::vector<Task<>> callers;
  std::atomic<int> calling = 0, done = 0;
  for (int i = 0; i < 40; ++i) {
    callers.push_back(RunOnPool([&] {
      ++calling;
      Loom::RunAsync([&] {
        if (done++ == 0) endedBeforeNinth = ended.load();
      });
    }));
  }
  // Several callers are now at their RunAsync call while all slots are held, so none of their
  // actions may have run.
  test::WaitUntil([&] { return calling >= 4; });
  EXPECT_EQ(done, 0);
  release.count_down();
  engine.Await(WhenAll(callers));
  // The actions refer to local variables, so all of them must end before the test returns.
  engine.Runtime().Settle();
  EXPECT_EQ(done, 40);
  EXPECT_GT(endedBeforeNinth, 0);
  EXPECT_THAT(engine.Console().Errors(), testing::IsEmpty());
}

TEST_F(LoomTest, CancellingStopsOnlyTheLastRunAndForgetsTheId) {
  Loom::AddTaskAndStart(EveryFrame('a'), 1);
  // Id 1 is taken, so the first source is kept and started a second time. Each of the two runs
  // marks once at its start and once in the frame, giving four.
  Loom::AddTaskAndStart(EveryFrame('x'), 1);
  EXPECT_EQ(NextFrame(), "aaaa");
  Loom::CancelTask(1);
  Loom::StartTask(1);
  // Only the second run was stopped, so the first still marks. Starting the id again did nothing.
  EXPECT_EQ(NextFrame(), "a");
}

TEST_F(LoomTest, ClearingSparesTasksThatNeverStarted) {
  Loom::AddTaskAndStart(EveryFrame('a'), 1);
  Loom::AddTaskAndStart(EveryFrame('b'), 2);
  Loom::AddTask(EveryFrame('c'), 3);
  // Cancelling a task that never started leaves it in place.
  Loom::CancelTask(3);
  Loom::ClearAllTask();
  // These marks were made at the start, before clearing; no routine ran in the frame.
  EXPECT_EQ(NextFrame(), "ab");
  for (const int id : {1, 2, 3}) Loom::StartTask(id);
  EXPECT_EQ(NextFrame(), "cc");
}

}  // namespace
}  // namespace HostCommon::Utils
