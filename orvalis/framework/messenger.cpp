/*
 * Stores the listeners of all message ids in one table, kept in a slot of the current runtime, and
 * does the untyped half of the messenger's work; the header's templates add the signature check on
 * top. Adding enters an id, a broadcast looks it up, and removal erases the entry once its event
 * is gone. The presence of an entry, even one without handlers, is what counts as being listened
 * to.
 */
#include "orvalis/framework/messenger.h"

#include <array>
#include <optional>
#include <unordered_map>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"
#include "orvalis/framework/log.h"

namespace brinnet {
namespace {

struct Table {
  // A handler's captures may remove other handlers as they end, which must find the table whole.
  ~Table() {
    // Both members are empty but still alive while these locals, and the handlers in them, end at
    // the closing brace.
    auto listed = std::exchange(Listed, {});
    auto others = std::exchange(Others, {});
  }

  static Table& Current() { return Orvalis::Runtime::Current().Slot<Table>(); }

  MessengerInternal::Listeners* Find(MessageDef id) {
    // A negative id casts to a huge index and so falls through to the map.
    if (const auto index = static_cast<std::size_t>(id); index < Listed.size()) {
      return Listed[index] ? &*Listed[index] : nullptr;
    }
    const auto found = Others.find(id);
    return found == Others.end() ? nullptr : &found->second;
  }

  // The reference stays good while other ids are entered, as neither the array nor unordered_map
  // moves its elements.
  MessengerInternal::Listeners& Enter(MessageDef id) {
    if (const auto index = static_cast<std::size_t>(id); index < Listed.size()) {
      return Listed[index] ? *Listed[index] : Listed[index].emplace();
    }
    return Others[id];
  }

  void Erase(MessageDef id) {
    if (const auto index = static_cast<std::size_t>(id); index < Listed.size()) {
      Listed[index].reset();
    } else {
      Others.erase(id);
    }
  }

  // The game's own ids each have a place, which a broadcast finds without hashing. Ids beyond them are hashed.
  std::array<std::optional<MessengerInternal::Listeners>, static_cast<std::size_t>(MessageDef::MSG_END) + 1> Listed;
  std::unordered_map<MessageDef, MessengerInternal::Listeners> Others;
  MessengerMode DefaultMode = MessengerMode::DONT_REQUIRE_LISTENER;
};

}  // namespace

MessengerMode MessengerInternal::DefaultMode() { return Table::Current().DefaultMode; }

void MessengerInternal::SetDefaultMode(MessengerMode mode) { Table::Current().DefaultMode = mode; }

MessengerInternal::Listeners& MessengerInternal::OnListenerAdding(MessageDef id) { return Table::Current().Enter(id); }

void MessengerInternal::OnListenerRemoved(MessageDef id) {
  // RemoveListener clears the event after the last handler, and an entry made by an empty handler
  // has none from the start; both are erased here.
  if (const Listeners* listeners = Find(id); listeners && !listeners->Event) Table::Current().Erase(id);
}

MessengerInternal::Listeners* MessengerInternal::Find(MessageDef id) { return Table::Current().Find(id); }

const MessengerInternal::Listeners* MessengerInternal::FindToBroadcast(MessageDef id,
                                                                       std::optional<MessengerMode> mode) {
  Table& table = Table::Current();
  const Listeners* listeners = table.Find(id);
  // Handlers of another signature also count as listeners here, so nothing is logged although the
  // broadcast reaches none of them.
  if (!listeners && mode.value_or(table.DefaultMode) == MessengerMode::REQUIRE_LISTENER) LogUnheard(id);
  return listeners;
}

void MessengerInternal::LogUnheard(MessageDef id) {
  Log::InfoRed(Orvalis::text::Format("Broadcasting message {0} but no listener found.", id));
}

void MessengerInternal::ThrowOtherSignature(MessageDef id) {
  throw Orvalis::ArgumentError(Orvalis::text::Format("The listeners of {0} have another signature.", id));
}

}  // namespace brinnet
