/*
 * Checks the global messenger, which calls the handlers kept under a message id. Handlers append
 * to one string, so a single comparison covers who was called, in what order and with which value.
 * Whether an id has an entry is tested by a broadcast that demands a listener, which writes to the
 * console when there is none.
 */
#include "orvalis/framework/messenger.h"

#include <gmock/gmock.h>

#include "tests/support/test_engine.h"

namespace brinnet {
namespace {

using namespace Orvalis;

class GameMessenger : public testing::Test {
 protected:
  static constexpr MessageDef kId = MessageDef::MSG_NetOk;

  Messenger<int>::Handler Noting(std::string name) {
    return [this, name](int value) { heard += name + std::to_string(value); };
  }

  bool IsReportedAsUnheard() {
    engine.Console().Clear();
    // This broadcast carries no arguments, so listeners of another signature count as present
    // without being called.
    Messenger<>::Broadcast(kId, MessengerMode::REQUIRE_LISTENER);
    return engine.Console().Contains("<color=#FF0000>Broadcasting message MSG_NetOk but no listener found.</color>");
  }

  test::TestEngine engine;
  std::string heard;
};

TEST_F(GameMessenger, CallsInOrderAndRemovesTheLastEqualHandler) {
  const auto a = Noting("a"), b = Noting("b");
  // The same handler may be added twice, and is then called twice.
  for (const auto& handler : {a, b, a}) Messenger<int>::AddListener(kId, handler);
  Messenger<int>::Broadcast(kId, 1);
  Messenger<int>::RemoveListener(kId, a);
  Messenger<int>::Broadcast(kId, 2);
  // The second round gives "a2b2" and not "b2a2", so the later of the two equal handlers was
  // removed.
  EXPECT_EQ(heard, "a1b1a1a2b2");

  Messenger<int>::RemoveListener(kId, a);
  EXPECT_FALSE(IsReportedAsUnheard());
  Messenger<int>::RemoveListener(kId, b);
  EXPECT_TRUE(IsReportedAsUnheard());
  Messenger<int>::SetListener(kId, nullptr);
  // Setting a null listener still leaves an entry, so the message does not count as unheard.
  EXPECT_FALSE(IsReportedAsUnheard());
}

TEST_F(GameMessenger, IdsBeyondTheGamesListAreKeptAlike) {
  const auto isUnheard = [&](MessageDef id) {
    engine.Console().Clear();
    Messenger<>::Broadcast(id, MessengerMode::REQUIRE_LISTENER);
    return engine.Console().Contains("but no listener found");
  };
  for (const MessageDef id : {MessageDef::MSG_END, MessageDef(-1), MessageDef(1 << 20)}) {
    SCOPED_TRACE(static_cast<int>(id));
    const Messenger<>::Handler handler = [&] { heard += '.'; };
    EXPECT_TRUE(isUnheard(id));
    Messenger<>::AddListener(id, handler);
    EXPECT_FALSE(isUnheard(id));
    Messenger<>::RemoveListener(id, handler);
    EXPECT_TRUE(isUnheard(id));
  }
  // One dot for each id: the handler is called only by the check between adding and removing it.
  EXPECT_EQ(heard, "...");
}

TEST_F(GameMessenger, TheDefaultModeDecidesAboutUnheardMessages) {
  // The default mode lets a message without listeners pass in silence.
  Messenger<int, bool, MsgSwap>::Broadcast(kId, 1, true, {2, 3});
  EXPECT_THAT(engine.Console().Lines(), testing::IsEmpty());
  MessengerInternal::SetDefaultMode(MessengerMode::REQUIRE_LISTENER);
  Messenger<>::Broadcast(MessageDef::MSG_GMCheat);
  EXPECT_TRUE(engine.Console().Contains("MSG_GMCheat but no listener"));
}

TEST_F(GameMessenger, AnIdHoldsOneSignature) {
  Messenger<int>::AddListener(kId, Noting("a"));
  EXPECT_THROW(Messenger<>::AddListener(kId, [] {}), ArgumentError);
  EXPECT_THROW(Messenger<>::RemoveListener(kId, [] {}), ArgumentError);
  // A broadcast of another signature is dropped quietly, whereas adding or removing one throws.
  Messenger<std::string>::Broadcast(kId, "text");
  Messenger<int>::Broadcast(kId, 1);
  // Setting, unlike adding, replaces the list along with its signature.
  Messenger<std::string>::SetListener(kId, [&](const std::string& text) { heard += text; });
  Messenger<std::string>::Broadcast(kId, "text");
  EXPECT_EQ(heard, "a1text");

  const Delegate<bool(int)> function = [](int) -> bool { throw Error("Never called"); };
  // The null listener drops the string signature, which would otherwise refuse the next handler.
  Messenger<int>::SetListener(kId, nullptr);
  Messenger<int>::AddListener<bool>(kId, function);
  // A handler that returns a value has a different signature, so this broadcast does not reach it.
  Messenger<int>::Broadcast(kId, 2);
  Messenger<int>::RemoveListener<bool>(kId, function);
  EXPECT_TRUE(IsReportedAsUnheard());
}

TEST_F(GameMessenger, ABroadcastKeepsItsListAndEndsAtAFailure) {
  // Replacing the list during a broadcast affects only later ones: "a" still hears 1, and "new"
  // first hears 2.
  Messenger<int>::AddListener(kId, [&](int) { Messenger<int>::SetListener(kId, Noting("new")); });
  Messenger<int>::AddListener(kId, Noting("a"));
  Messenger<int>::AddListener(kId, [](int) { throw FormatError(); });
  Messenger<int>::AddListener(kId, Noting("b"));
  // The exception reaches the broadcaster, and the handler after the failing one is not called.
  EXPECT_THROW(Messenger<int>::Broadcast(kId, 1), FormatError);
  Messenger<int>::Broadcast(kId, 2);
  EXPECT_EQ(heard, "a1new2");
}

}  // namespace
}  // namespace brinnet
