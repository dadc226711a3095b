/*
 * Checks streams from subscription to end: values through the steps, errors, time-outs,
 * cancellation, and what is released when. `Watch` writes what a subscriber sees into `log`, a
 * value as "5 ", an error as "!text" and completion as ".", so one string shows the signals and
 * their order. `Manual` and `NotingEnds` store the observer of each subscription in `producers`,
 * in the order of subscribing, and the test then signals through it. The `TestRuntime` supplies
 * the contexts, and its clock moves only when a test advances it.
 */
#include "orvalis/base/async/observable.h"

#include <gmock/gmock.h>

#include "orvalis/base/async/combine.h"
#include "orvalis/base/async/event.h"
#include "tests/support/test_runtime.h"

namespace Orvalis {
namespace {

using namespace std::chrono_literals;
using Numbers = Observable<int>;

// The parameter keeps the concrete type of the error, which `Catch` needs in order to choose by
// kind.
Numbers Failing(auto error) {
  return Numbers::Create([error](Observer<int> out) { out.Fail(std::make_exception_ptr(error)); });
}

struct Streams : ::testing::Test {
  /// A stream that the test drives through `producers`.
  Numbers Manual() {
    return Numbers::Create([this](Observer<int> out) { producers.push_back(out); });
  }

  /// `Manual`, noting each end of a subscription and whether it came on the subscriber's context.
  Numbers NotingEnds() {
    return Numbers::Create([this](Observer<int> out) {
      producers.push_back(out);
      out.OnEnd([this] { log += IsRunningOn(Context::Main) ? "end" : "end elsewhere"; });
    });
  }

  // Dropping the returned `Subscription` does not end it: several tests ignore it and still
  // receive values.
  Subscription Watch(const Numbers& stream) {
    return stream.Subscribe([this](int value) { log += std::to_string(value) + " "; },
                            [this](const std::exception_ptr& error) { log += "!" + MessageOf(error); },
                            [this] { log += "."; });
  }

  // Reads the log straight after subscribing, so it suits only streams that give all their signals
  // during the call.
  std::string Signals(const Numbers& stream) {
    Watch(stream);
    return std::exchange(log, "");
  }

  test::TestRuntime runtime;
  std::vector<Observer<int>> producers;
  std::string log;
};

// `Complete` with a value gives that value and then ends. The runs start with 1, 2 and 3, which
// become texts of that length and then 10, 20 and 30; the filter drops the 20, so the second run
// shows only its end.
TEST_F(Streams, RunAfreshForEachSubscription) {
  int started = 0;
  const Numbers stream = Numbers::Create([&](Observer<int> out) { out.Complete(++started); })
                             .Map([](int value) { return std::string(value, 'x'); })
                             .Map([](const std::string& text) { return static_cast<int>(text.size()) * 10; })
                             .Filter([](int value) { return value != 20; });
  EXPECT_EQ(started, 0);
  EXPECT_EQ(Signals(stream), "10 .");
  EXPECT_EQ(Signals(stream), ".");
  EXPECT_EQ(Signals(stream), "30 .");
}

TEST_F(Streams, WhatAStepThrowsFailsTheStream) {
  // Takes any arguments, so that the same function can stand in for a producer, a `FlatMap` step
  // and a `Catch` handler.
  const auto fail = [](auto&&...) -> Numbers { throw FormatError("step"); };
  const Numbers one = Numbers::Just(1);
  for (const Numbers& stream : {Numbers::Create(fail), one.FlatMap(fail), Failing(Error()).Catch(fail),
                                Numbers::FromTask([]() -> Task<int> { throw FormatError("step"); })}) {
    EXPECT_EQ(Signals(stream), "!step");
  }
}

// An error thrown by the value handler does not come back to the same subscriber's error handler,
// which would fail the test. The second stream has no error handler at all, so its error goes to
// the sink too.
TEST_F(Streams, ASubscribersOwnFaultsGoToTheErrorSink) {
  runtime.SetErrorSink([&](const std::exception_ptr& error) { log += MessageOf(error); });
  Numbers::Just(1).Subscribe([](int) { throw Error("handler "); }, [](auto) { FAIL(); });
  Failing(Error("unhandled")).Subscribe();
  EXPECT_EQ(log, "handler unhandled");
}

TEST_F(Streams, FlatMapInterleavesAndCompletesLast) {
  Watch(Manual().FlatMap([&](int) { return Manual(); }));
  // A copy, because `outer.Next` makes the inner stream add to `producers`, which may move its
  // elements.
  const Observer<int> outer = producers[0];
  outer.Next(0);
  outer.Complete(0);

  // The outer stream's two values opened `producers[1]` and `producers[2]`. Their values pass as
  // they come, 20 before 10, and the "." waits until both have ended, although the outer stream
  // completed first. The 22 comes after that and is dropped.
  producers[2].Next(20);
  producers[1].Complete(10);
  EXPECT_EQ(log, "20 10 ");
  producers[2].Complete(21);
  producers[2].Next(22);
  EXPECT_EQ(log, "20 10 21 .");
}

TEST_F(Streams, FlatMapSerialisesValuesFromManyThreads) {
  int sum = 0;
  const Numbers outer = Numbers::Create([](Observer<int> out) {
    for (int i = 1; i < 200; ++i) out.Next(i);
    out.Complete(200);
  });
  const auto onPool = [&](int value) {
    return Numbers::Create(
        [&, value](Observer<int> out) { runtime.Post(Context::Pool, [=] { out.Complete(value); }); });
  };
  // `sum` is a plain int without a lock, so the total is right only if the values arrive one at a
  // time. The task gives the last value, which is the full sum in whatever order they came: 200 *
  // 201 / 2 = 20100.
  EXPECT_EQ(outer.FlatMap(onPool).Map([&](int value) { return sum += value; }).ToTask().Wait(), 20100);
}

TEST_F(Streams, EveryEndReachesTheProducerOnce) {
  const Numbers stream = NotingEnds().FlatMap(Numbers::Just);
  const Subscription subscription = Watch(stream);
  subscription.Dispose();
  // The second call must do nothing, or the log would hold "endend".
  subscription.Dispose();
  EXPECT_FALSE(producers[0].IsOpen());
  EXPECT_EQ(std::exchange(log, ""), "end");

  Watch(stream);
  producers[1].Fail(std::make_exception_ptr(Error("bad ")));
  // The subscriber hears the error first, and the producer's end callback runs after it.
  EXPECT_EQ(log, "!bad end");
}

TEST_F(Streams, AProducerThatLetsGoWithoutASignalEndsOnTheSubscribersContext) {
  Watch(NotingEnds().FlatMap(Numbers::Just));
  // The last observers are let go on a pool thread, yet the end must be noted on the main context,
  // which `Settle` gives the chance to run.
  RunOnPool([&] { producers.clear(); }).Wait();
  runtime.Settle();
  EXPECT_EQ(log, "end");
}

// The producer's function owns `values` and is still looping over it when the first value destroys
// the stream. The 2 arrives only if the subscription keeps that function alive.
TEST_F(Streams, ASubscriberMayDropTheStreamThatIsCallingIt) {
  std::optional stream = Numbers::Create([values = std::vector{1, 2}](Observer<int> out) {
    for (const int value : values) out.Next(value);
  });
  stream->Subscribe([&](int value) {
    log += std::to_string(value);
    stream.reset();
  });
  EXPECT_EQ(log, "12");
}

TEST_F(Streams, CatchTakesOnlyItsKind) {
  const auto recover = [](const ArgumentError& error) { return Numbers::Just(std::stoi(error.Message())); };
  // An `ArgumentOutOfRangeError` is caught as an `ArgumentError`, so derived kinds count. The
  // `FormatError` below passes through unchanged.
  EXPECT_EQ(Signals(Failing(ArgumentOutOfRangeError("7")).Catch<ArgumentError>(recover)), "7 .");
  EXPECT_EQ(Signals(Failing(FormatError("other")).Catch<ArgumentError>(recover)), "!other");
}

TEST_F(Streams, ATimeOutShutsOutALateValue) {
  Watch(Manual().Timeout(10s));
  runtime.Advance(10s);
  producers[0].Complete(1);
  EXPECT_EQ(std::exchange(log, ""), "!The operation has timed out.");

  EXPECT_EQ(Signals(Numbers::Just(2).Timeout(10s)), "2 .");
  // The stream that finished in time must also have removed its timer, or one would still be
  // pending here.
  EXPECT_FALSE(runtime.UntilNextTimer());
}

// Takes the stream by value, so the coroutine owns it for as long as it waits.
Task<int> Awaited(Numbers stream) { co_return co_await stream; }

TEST_F(Streams, CanBeAwaited) {
  const Numbers work = Numbers::FromTask([] { return RunOnPool([] { return 5; }); });

  // The waiting coroutine starts on a pool thread, and its task is then awaited from the main one.
  EXPECT_EQ(runtime.Await(RunOnPool([&] { return Awaited(work); }).Wait()), 5);
  // A stream that ends without a value has nothing to give to `co_await`, so the wait throws.
  EXPECT_THROW(runtime.Await(Awaited(work.Filter([](int) { return false; }))), InvalidOperationError);
}

// The subscription is a ring: the event holds the handler, the handler holds `out`, and the end
// callback given to `out` holds the event. The end of the runtime has to break it without running
// that callback, and a witness count of 1 proves that every capture is gone.
TEST(StreamsAtTheEnd, AreReleasedWithoutASignal) {
  const auto witness = std::make_shared<int>();
  {
    test::TestRuntime runtime;
    const auto event = std::make_shared<Event<void(int)>>();
    const Numbers raised = Numbers::Create([event, witness](Observer<int> out) {
      const Delegate<void(int)> handler = [out](int value) { out.Next(value); };
      *event += handler;
      out.OnEnd([event, handler, witness] {
        ADD_FAILURE() << "The runtime ended first.";
        *event -= handler;
      });
    });
    Awaited(raised.Timeout(1s)).Forget();
  }
  EXPECT_EQ(witness.use_count(), 1);
}

}  // namespace
}  // namespace Orvalis
