#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/framework/message_def.h"

namespace brinnet {

/// Whether a broadcast that nobody listens to is logged.
enum class ORVALIS_API MessengerMode : std::int32_t { DONT_REQUIRE_LISTENER, REQUIRE_LISTENER };

/// The one table behind every `Messenger`. An id holds handlers of one signature at a time. Main thread only.
class ORVALIS_API MessengerInternal {
 public:
  /// The handlers of one signature under one id.
  template <class Signature>
  using EventOf = Orvalis::Event<Signature, Orvalis::Threads::One>;

  /// The mode of a broadcast that names none; `DONT_REQUIRE_LISTENER` at first.
  static MessengerMode DefaultMode();
  static void SetDefaultMode(MessengerMode mode);

  template <class Signature>
  static void AddListener(MessageDef id, Orvalis::Delegate<Signature> handler) {
    Listeners& listeners = OnListenerAdding(id);
    if (!handler) return;
    if (!listeners.Event) listeners = {&typeid(Signature), std::make_shared<EventOf<Signature>>()};
    Require<Signature>(id, listeners).Add(std::move(handler));
  }

  template <class Signature>
  static void RemoveListener(MessageDef id, const Orvalis::Delegate<Signature>& handler) {
    if (!OnListenerRemoving(id)) return;
    if (Listeners& listeners = *Find(id); listeners.Event && handler) {
      // The end of a handler may reach back into the table, so the list is kept and the entry is looked up anew.
      const Listeners kept = listeners;
      EventOf<Signature>& event = Require<Signature>(id, kept);
      event.Remove(handler);
      if (Listeners* now = Find(id); now && now->Event == kept.Event && !event.HasHandlers()) *now = {};
    }
    OnListenerRemoved(id);
  }

  template <class Signature>
  static void SetListener(MessageDef id, Orvalis::Delegate<Signature> handler) {
    const Listeners replaced = std::exchange(OnListenerAdding(id), {});
    AddListener(id, std::move(handler));
  }

  /// Null when the id has no handlers of exactly this signature. Valid until the id's handlers change.
  template <class Signature>
  static const EventOf<Signature>* GetListener(MessageDef id) {
    const Listeners* listeners = Find(id);
    return listeners ? listeners->As<Signature>() : nullptr;
  }

  /// Whether the id is in the table.
  static bool OnListenerRemoving(MessageDef id) { return Find(id) != nullptr; }
  /// Takes the id out of the table if it has no handlers.
  static void OnListenerRemoved(MessageDef id);
  /// Logs if `mode` requires a listener and the id is not in the table.
  static void OnBroadcasting(MessageDef id, MessengerMode mode) {
    if (mode == MessengerMode::REQUIRE_LISTENER && !Find(id)) LogUnheard(id);
  }
  /// Does what `OnBroadcasting` does, in the default mode unless `mode` is given, and gives the id's handlers of
  /// exactly this signature, or null.
  template <class Signature>
  static const EventOf<Signature>* Broadcasting(MessageDef id, std::optional<MessengerMode> mode = std::nullopt) {
    const Listeners* listeners = FindToBroadcast(id, mode);
    return listeners ? listeners->As<Signature>() : nullptr;
  }

  /// The handlers of one id, if it has any.
  struct Listeners {
    template <class Wanted>
    EventOf<Wanted>* As() const {
      return Event && *Signature == typeid(Wanted) ? static_cast<EventOf<Wanted>*>(Event.get()) : nullptr;
    }

    const std::type_info* Signature = nullptr;
    std::shared_ptr<void> Event;
  };

  /// Enters the id if it is not in the table.
  static Listeners& OnListenerAdding(MessageDef id);

 private:
  template <class Signature>
  static EventOf<Signature>& Require(MessageDef id, const Listeners& listeners) {
    EventOf<Signature>* event = listeners.As<Signature>();
    if (!event) ThrowOtherSignature(id);
    return *event;
  }

  static Listeners* Find(MessageDef id);
  static const Listeners* FindToBroadcast(MessageDef id, std::optional<MessengerMode> mode);
  static void LogUnheard(MessageDef id);
  [[noreturn]] static void ThrowOtherSignature(MessageDef id);
};

/// The game's publish-and-subscribe hub. Main thread only. The payload's types are always spelled out, because a
/// broadcast reaches only handlers of exactly those types and passes over others in silence:
///
///     Messenger<int>::AddListener(MessageDef::MSG_AddOneKill, {Handle(this), &Scoreboard::AddKill});
///     Messenger<int>::Broadcast(MessageDef::MSG_AddOneKill, playerId);
template <class... Args>
class ORVALIS_API Messenger {
 public:
  using Handler = Orvalis::Delegate<void(Args...)>;

  /// Replaces whatever the id held. After an empty handler the id still counts as listened to.
  static void SetListener(MessageDef id, Handler handler) { MessengerInternal::SetListener(id, std::move(handler)); }

  /// Both throw `ArgumentError` when the id holds handlers of another signature. Removal takes the last equal one.
  static void AddListener(MessageDef id, Handler handler) { MessengerInternal::AddListener(id, std::move(handler)); }
  static void RemoveListener(MessageDef id, const Handler& handler) { MessengerInternal::RemoveListener(id, handler); }

  /// A handler with a result occupies the id, but no broadcast calls it.
  template <class TReturn>
    requires(sizeof...(Args) > 0)
  static void AddListener(MessageDef id, Orvalis::Delegate<TReturn(Args...)> handler) {
    MessengerInternal::AddListener(id, std::move(handler));
  }
  template <class TReturn>
    requires(sizeof...(Args) > 0)
  static void RemoveListener(MessageDef id, const Orvalis::Delegate<TReturn(Args...)>& handler) {
    MessengerInternal::RemoveListener(id, handler);
  }

  /// Calls the handlers that the id has now, in the order of adding. What one throws ends the broadcast and reaches the
  /// caller.
  static void Broadcast(MessageDef id, const Args&... args, MessengerMode mode) {
    if (const auto* event = MessengerInternal::Broadcasting<void(Args...)>(id, mode)) event->Raise(args...);
  }
  /// The same in the default mode.
  static void Broadcast(MessageDef id, const Args&... args) {
    if (const auto* event = MessengerInternal::Broadcasting<void(Args...)>(id)) event->Raise(args...);
  }
};

}  // namespace brinnet
