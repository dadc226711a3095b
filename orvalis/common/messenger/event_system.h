#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/common/dispatch/dispatcher.h"
#include "orvalis/common/family.h"
#include "orvalis/common/hub/replaceable.h"
#include "orvalis/common/messenger/channel_table.h"

namespace Orvalis::Common {

/// Delivery on the main thread was asked of a messenger that has no dispatcher.
struct ORVALIS_API LoomException : Error {
  using Error::Error;
};

/// Names a channel. Only the number counts, so equal values of different enumerations are one channel.
struct ORVALIS_API EventKey {
  template <class E>
    requires std::is_enum_v<E>
  constexpr EventKey(E eventType) : Number(static_cast<std::uint32_t>(eventType)) {
    if constexpr (sizeof(E) > sizeof(Number)) Number ^= static_cast<std::uint64_t>(eventType) >> 32;
  }

  std::uint32_t Number;
};

enum class ORVALIS_API Delivery { Immediate, OnMainThread };

/// The type that an argument has in a channel's signature: a plain value, and `std::string` for every kind of text.
template <class T>
using EventArgument = std::conditional_t<std::convertible_to<T, std::string_view>, std::string, std::decay_t<T>>;

/// A family's messenger. All handlers and broadcasts of a channel must agree on the types of their arguments:
///
///     EventSystem::AddListener<std::string>(NewUIEventEnum::AddUseAccount, {Handle(this), &LoginWindow::Remember});
///     EventSystem::Broadcast(NewUIEventEnum::AddUseAccount, "ann@example.com");
///
/// Safe from any thread.
template <class Family>
class ORVALIS_API BasicEventSystem {
 public:
  using ListenerException = Common::ListenerException;
  using BroadcastException = Common::BroadcastException;
  using LoomException = Common::LoomException;
  using Delivery = Common::Delivery;

  /// The dispatcher for `Delivery::OnMainThread`. There is none until the game sets one.
  static std::shared_ptr<Utils::ILoom> Loom() { return Slot().Loom.Get(); }
  static void SetLoom(std::shared_ptr<Utils::ILoom> loom) { Slot().Loom.Set(std::move(loom)); }

  /// A handler that is added twice is called twice. Throws `ListenerException` if the channel has another signature.
  template <class... Args>
  static void AddListener(EventKey eventType, Delegate<void(EventArgument<Args>...)> handler) {
    Slot().Channels.Add(eventType.Number, std::move(handler));
  }

  /// Takes out the last equal handler, if any. Throws `ListenerException` if the channel has no handlers or another
  /// signature.
  template <class... Args>
  static void RemoveListener(EventKey eventType, const Delegate<void(EventArgument<Args>...)>& handler) {
    Slot().Channels.Remove(eventType.Number, handler);
  }

  /// Calls the handlers in the order of adding, on this thread; one that throws ends the broadcast. Throws
  /// `BroadcastException` if they have another signature. A channel without handlers is no error.
  template <class... Args>
  static void Broadcast(EventKey eventType, Args... args) {
    static_assert((!std::same_as<Args, Delivery> && ...), "The delivery stands before the arguments.");
    Slot().Channels.Broadcast(eventType.Number, EventArgument<Args>(std::move(args))...);
  }

  /// On the main thread, the handlers of this moment are called in the next frame. That throws `LoomException` if there
  /// are handlers but no dispatcher.
  template <class... Args>
  static void Broadcast(EventKey eventType, Delivery delivery, Args... args) {
    if (delivery == Delivery::Immediate) return Broadcast(eventType, std::move(args)...);
    auto handlers = Slot().Channels.template Listeners<EventArgument<Args>...>(eventType.Number);
    if (handlers.empty()) return;
    const auto loom = Loom();
    if (!loom) throw LoomException("Loom is null,please set loom .");
    loom->RunOnMainThread([handlers = std::move(handlers), ... kept = EventArgument<Args>(std::move(args))] {
      for (const auto& handler : handlers) handler(kept...);
    });
  }

 private:
  struct State {
    Replaceable<Utils::ILoom> Loom;
    ChannelTable Channels;
  };

  static State& Slot() { return Runtime::Current().Slot<State>(); }
};

}  // namespace Orvalis::Common

namespace Orvalis::Utils {
using Common::Delivery;
using EventSystem = Common::BasicEventSystem<Common::CommonFamily>;
}  // namespace Orvalis::Utils

namespace Orvalis::Services::Accounts::Utils {
using Common::Delivery;
using EventSystem = Common::BasicEventSystem<Common::AccountFamily>;
}  // namespace Orvalis::Services::Accounts::Utils
