#include "orvalis/common/messenger/event_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "orvalis/base/text/format.h"
#include "orvalis/common/dispatch/loom.h"
#include "tests/support/test_engine.h"

namespace Orvalis::Utils {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;

enum class Topic { Login = 3, SameBucket = 64 };
enum class Other : std::uint16_t { Three = 3 };

struct Messenger : testing::Test {
  Delegate<> Note(char mark) {
    return [this, mark] { heard += mark; };
  }
  void Hear(const std::string& text) { heard += text; }

  std::string heard;
  test::TestEngine engine;
};

TEST_F(Messenger, CallsInOrderAndRemovesTheLastOccurrence) {
  const Delegate<> a = Note('a');
  for (const auto& handler : {a, Note('b'), a}) EventSystem::AddListener(Topic::Login, handler);
  EventSystem::Broadcast(Topic::Login);
  EventSystem::RemoveListener(Topic::Login, a);
  EventSystem::RemoveListener(Topic::Login, Note('z'));
  EventSystem::Broadcast(Other::Three, Delivery::Immediate);
  EventSystem::Broadcast(Topic::SameBucket);
  Services::Accounts::Utils::EventSystem::Broadcast(Topic::Login);
  EXPECT_EQ(heard, "abaab");
}

TEST_F(Messenger, CarriesUpToSixArgumentsAsPlainValues) {
  EventSystem::AddListener<const std::string&, bool, int, Other, std::string, double>(
      Topic::Login, [&](const auto&... args) { heard += text::Format("{0} {1} {2} {3} {4} {5}", args...); });
  EventSystem::Broadcast(Topic::Login, "text", true, 1, Other::Three, std::string_view("view"), 0.5);
  EXPECT_EQ(heard, "text True 1 3 view 0.5");
}

TEST_F(Messenger, AChannelHasOneSignatureUntilItsLastHandlerGoes) {
  const Delegate<void(std::string)> hear{this, &Messenger::Hear};
  EventSystem::AddListener<std::string>(Topic::Login, hear);
  EXPECT_THAT([&] { EventSystem::AddListener(Other::Three, Note('a')); },
              ThrowsMessage<EventSystem::ListenerException>(
                  StartsWith("Attempting to add listener with inconsistent signature for event type 3. Current")));
  EXPECT_THAT([&] { EventSystem::RemoveListener(Topic::Login, Note('a')); },
              ThrowsMessage<EventSystem::ListenerException>(StartsWith("Attempting to remove listener with incon")));
  EXPECT_THROW(EventSystem::Broadcast(Topic::Login), EventSystem::BroadcastException);
  EXPECT_THROW(EventSystem::Broadcast(Topic::Login, Delivery::OnMainThread, 1), EventSystem::BroadcastException);
  EventSystem::Broadcast(Topic::Login, "kept");

  EventSystem::RemoveListener<std::string>(Topic::Login, hear);
  EventSystem::Broadcast(Topic::Login, Delivery::OnMainThread, 1);
  EXPECT_THAT([&] { EventSystem::RemoveListener<std::string>(Topic::Login, hear); },
              ThrowsMessage<EventSystem::ListenerException>(StrEq(
                  "Attempting to remove listener for type \"3\" but Messenger doesn't know about this event type.")));
  EventSystem::AddListener(Topic::Login, Note('a'));
  EventSystem::Broadcast(Topic::Login);
  EXPECT_EQ(heard, "kepta");
}

TEST_F(Messenger, AHandlerWhoseOwnerIsGoneIsSilentAndCanStillBeRemoved) {
  auto owner = std::make_shared<int>();
  const Delegate<> bound(owner, [&] { heard += 'x'; }), other = Note('a');
  EventSystem::AddListener(Topic::Login, bound);
  owner.reset();
  EventSystem::AddListener(Topic::Login, other);
  EventSystem::Broadcast(Topic::Login);
  for (const auto& handler : {other, bound}) EventSystem::RemoveListener(Topic::Login, handler);
  EXPECT_NO_THROW(EventSystem::Broadcast(Topic::Login, "closed, so any signature will do"));
  EXPECT_EQ(heard, "a");
}

TEST_F(Messenger, AThrowingHandlerEndsTheBroadcast) {
  EventSystem::AddListener(Topic::Login, [] { throw FormatError(); });
  EventSystem::AddListener(Topic::Login, Note('a'));
  EXPECT_THROW(EventSystem::Broadcast(Topic::Login), FormatError);
  EXPECT_EQ(heard, "");
}

TEST_F(Messenger, MainThreadDeliveryKeepsTheArgumentsAndHandlersOfItsMoment) {
  const Delegate<void(std::string)> hear{this, &Messenger::Hear};
  EventSystem::AddListener<std::string>(Topic::Login, hear);
  char text[] = "before";
  const auto broadcast = [&] { EventSystem::Broadcast(Topic::Login, Delivery::OnMainThread, text); };
  EXPECT_THAT(broadcast, ThrowsMessage<EventSystem::LoomException>(StrEq("Loom is null,please set loom .")));

  EventSystem::SetLoom(HostCommon::Utils::Loom::Dispatcher());
  EXPECT_FALSE(Services::Accounts::Utils::EventSystem::Loom());
  std::thread(broadcast).join();
  text[0] = 'X';
  EventSystem::AddListener<std::string>(Topic::Login, [&](const std::string&) { heard += " too late"; });
  EventSystem::RemoveListener<std::string>(Topic::Login, hear);
  EXPECT_EQ(heard, "");
  engine.Frame();
  EXPECT_EQ(heard, "before");
}

TEST_F(Messenger, ThreadsAddRemoveAndBroadcastAtOnce) {
  std::vector<int> counts(4);
  std::vector<std::jthread> threads;
  for (int id = 0; id < 4; ++id) {
    threads.emplace_back([&counts, id] {
      const Delegate<void(int)> handler = [&counts, id](int sender) {
        if (sender == id) ++counts[id];
      };
      for (int round = 0; round < 500; ++round) {
        EventSystem::AddListener<int>(Topic::Login, handler);
        EventSystem::Broadcast(Topic::Login, id);
        EventSystem::RemoveListener<int>(Topic::Login, handler);
      }
    });
  }
  threads.clear();
  EXPECT_THAT(counts, ElementsAre(500, 500, 500, 500));
}

}  // namespace
}  // namespace Orvalis::Utils
