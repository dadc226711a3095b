#include "orvalis/framework/messenger.h"

#include <unordered_map>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"
#include "orvalis/framework/log.h"

namespace brinnet {
namespace {

struct Table {
  // A handler's captures may remove other handlers as they end, which must find the map whole.
  ~Table() { std::exchange(ById, {}).clear(); }

  static Table& Current() { return Orvalis::Runtime::Current().Slot<Table>(); }

  std::unordered_map<MessageDef, MessengerInternal::Listeners> ById;
  MessengerMode DefaultMode = MessengerMode::DONT_REQUIRE_LISTENER;
};

}  // namespace

MessengerMode MessengerInternal::DefaultMode() { return Table::Current().DefaultMode; }

void MessengerInternal::SetDefaultMode(MessengerMode mode) { Table::Current().DefaultMode = mode; }

MessengerInternal::Listeners& MessengerInternal::OnListenerAdding(MessageDef id) { return Table::Current().ById[id]; }

void MessengerInternal::OnListenerRemoved(MessageDef id) {
  if (const Listeners* listeners = Find(id); listeners && !listeners->Event) Table::Current().ById.erase(id);
}

MessengerInternal::Listeners* MessengerInternal::Find(MessageDef id) {
  auto& byId = Table::Current().ById;
  const auto found = byId.find(id);
  return found == byId.end() ? nullptr : &found->second;
}

void MessengerInternal::LogUnheard(MessageDef id) {
  Log::InfoRed(Orvalis::text::Format("Broadcasting message {0} but no listener found.", id));
}

void MessengerInternal::ThrowOtherSignature(MessageDef id) {
  throw Orvalis::ArgumentError(Orvalis::text::Format("The listeners of {0} have another signature.", id));
}

}  // namespace brinnet
