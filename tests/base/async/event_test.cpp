/*
 * Checks when two delegates are equal, and how an event adds, removes and raises handlers while
 * they change it, throw, lose their owners or run on several threads. Handlers mostly append a
 * letter to a string, so the text that `Raised` returns tells which of them ran and in what order.
 * The typed tests run once for each threading flavour of the event. `Fleeting` and its owner
 * traits stage a race on one thread: looking at the owner takes its last share.
 */
#include "orvalis/base/async/event.h"

#include <gmock/gmock.h>

#include <thread>

#include "orvalis/base/error.h"

namespace Orvalis {
namespace {

using Note = Delegate<void(std::string&)>;

void WriteA(std::string& log) { log += 'a'; }
void WriteB(std::string& log) { log += 'b'; }

struct Writer {
  void Write(std::string& log) const { log += Letter; }
  void WriteTwice(std::string& log) const { log.append(2, Letter); }
  char Read() const { return Letter; }
  char Letter;
};

/// Whoever looks at this owner is left with the last share of it, as when another thread lets go at that moment.
struct Fleeting {
  std::shared_ptr<Writer>* Last;
};

}  // namespace

template <>
struct OwnerTraits<Fleeting> {
  using Held = Fleeting;
  // Moves the share out and leaves the original empty. The owner therefore dies as soon as the
  // event drops what it got from this call.
  static auto Lock(Held owner) { return std::move(*owner.Last); }
  static bool Same(Held a, Held b) { return a.Last == b.Last; }
};

namespace {

template <Threads kThreads>
std::string Raised(const Event<void(std::string&), kThreads>& event) {
  std::string log;
  event.Raise(log);
  return log;
}

// Functions compare by address, and methods by object and method together. Closures cannot be
// compared, so a delegate made from one equals its own copies but not a second delegate made from
// the same lambda.
TEST(Delegate, IsEqualByFunctionAndOwner) {
  Writer x{'x'}, y{'y'};
  const auto capturing = [&](std::string& log) { x.Write(log); };
  const Note kept = capturing;
  const auto shared = std::make_shared<Writer>();

  EXPECT_EQ(Note(WriteA), Note(WriteA));
  EXPECT_NE(Note(WriteA), Note(WriteB));
  EXPECT_EQ(Note(&x, &Writer::Write), Note(&x, &Writer::Write));
  EXPECT_NE(Note(&x, &Writer::Write), Note(&y, &Writer::Write));
  EXPECT_NE(Note(&x, &Writer::Write), Note(&x, &Writer::WriteTwice));
  // What counts is the object owned, not whether a shared or a weak pointer named it.
  EXPECT_EQ(Note(shared, &Writer::Write), Note(std::weak_ptr(shared), &Writer::Write));
  EXPECT_EQ(kept, Note(kept));
  EXPECT_NE(kept, Note(capturing));
  EXPECT_FALSE(Note(std::function<void(std::string&)>()));
}

TEST(Event, RemovalTakesTheLastEqualHandler) {
  Event<void(std::string&)> event;
  EXPECT_FALSE(event.Remove(WriteA));
  event += WriteA;
  event += WriteB;
  event += WriteA;
  event += nullptr;

  EXPECT_TRUE(event.Remove(WriteA));
  // The handlers were a, b, a. Taking the last a leaves "ab"; taking the first would have left
  // "ba". The null added before has left no trace.
  EXPECT_EQ(Raised(event), "ab");
  event.Clear();
  EXPECT_FALSE(event.HasHandlers());
}

// What the list of handlers does is the same for an event that one thread alone uses.
template <class Flavour>
class EitherEvent : public testing::Test {};
using Flavours =
    testing::Types<std::integral_constant<Threads, Threads::Any>, std::integral_constant<Threads, Threads::One>>;
TYPED_TEST_SUITE(EitherEvent, Flavours);

// The first handler removes `WriteA` and adds `WriteB` in the middle of a raise, yet the result is
// "a": the change counts only from the next raise on.
TYPED_TEST(EitherEvent, ARaiseWalksTheHandlersItBeganWithEvenIfOneDestroysTheEvent) {
  auto event = std::make_unique<Event<void(std::string&), TypeParam::value>>();
  *event += [&](std::string&) {
    *event -= WriteA;
    *event += WriteB;
  };
  *event += WriteA;
  EXPECT_EQ(Raised(*event), "a");

  event->Clear();
  *event += [&, tail = std::string(40, '.')](std::string& log) {
    // The handler destroys the event that is calling it and then reads its own capture, so the
    // raise must keep the handlers alive by itself. Forty characters are more than common
    // libraries store inside a string, so the text lies on the heap, where a memory checker would
    // notice an early release.
    event.reset();
    log += tail.back();
  };
  *event += WriteB;
  EXPECT_EQ(Raised(*event), ".b");
}

TYPED_TEST(EitherEvent, AHandlerThatRemovesItselfIsReleasedAfterTheRaise) {
  Event<void(), TypeParam::value> event;
  const auto witness = std::make_shared<int>();
  event += [&event, witness] {
    event.Clear();
    // Two shares, the test's and the handler's: `Clear` has emptied the event, but the handler
    // that is running still exists.
    EXPECT_EQ(witness.use_count(), 2);
  };
  event.Raise();
  EXPECT_EQ(witness.use_count(), 1);
}

TEST(Event, TheLastLivingHandlerAnswers) {
  Event<char()> event;
  EXPECT_EQ(event.Raise(), std::nullopt);
  const auto first = std::make_shared<Writer>(Writer{'1'});
  auto second = std::make_shared<Writer>(Writer{'2'});
  event += {first, &Writer::Read};
  // The lambda does not use its owner, which only decides how long the handler lives. Once
  // `second` is reset, the answer falls back to '1'.
  event += {second, [] { return '2'; }};
  EXPECT_EQ(event.Raise(), '2');

  second.reset();
  EXPECT_EQ(event.Raise(), '1');
  EXPECT_EQ(event.Count(), 1);
}

TEST(Event, AThrowingHandlerEndsARaiseButNotARaiseOfEach) {
  Event<void(std::string&)> event;
  event += [](std::string&) { throw Error("!"); };
  event += WriteA;

  std::string log;
  EXPECT_THROW(event.Raise(log), Error);
  event.RaiseEach([&](const std::exception_ptr& error) { log += MessageOf(error); }, log);
  // The order proves both halves: had the first raise gone on past the error, the log would read
  // "a!a".
  EXPECT_EQ(log, "!a");
}

TEST(Event, ThreadsMayChangeAndRaiseItAtOnce) {
  Event<void(std::string&)> event;
  {
    std::vector<std::jthread> threads;
    for (const char letter : {'w', 'x', 'y', 'z'}) {
      threads.emplace_back([&event, letter] {
        const Note own = [letter](std::string& log) { log += letter; };
        for (int round = 0; round < 2000; ++round) {
          event += own;
          // A thread's own handler is in the list during its raise, whatever the others add or
          // remove, so its letter must appear.
          ASSERT_NE(Raised(event).find(letter), std::string::npos);
          ASSERT_TRUE(event.Remove(own));
        }
      });
    }
  }
  // The inner scope has joined the threads, so all 8000 additions have been matched by removals.
  EXPECT_FALSE(event.HasHandlers());
}

TEST(Event, AnOwnerMayEndWhileItIsLookedAtAndRemoveAHandler) {
  Event<void(std::string&)> event;
  event += WriteA;
  std::shared_ptr<Writer> owner(new Writer{'x'}, [&](const Writer* ending) {
    // This runs inside the event's own look at its owners, so the event must accept a change at
    // that very moment. It would hang here if it held a plain mutex. Only "b" is left, since
    // `WriteA` is removed and the writer of 'x' is gone.
    event -= WriteA;
    delete ending;
  });
  event += {Fleeting{&owner}, &Writer::Write};
  event += WriteB;
  EXPECT_EQ(Raised(event), "b");
}

}  // namespace
}  // namespace Orvalis
