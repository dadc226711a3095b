#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/base/error.h"

namespace Orvalis::Common {

/// A handler was added or removed against its channel's signature, or removed from an unknown channel.
struct ORVALIS_API ListenerException : Error {
  using Error::Error;
};

/// A broadcast's arguments do not match its channel's signature.
struct ORVALIS_API BroadcastException : Error {
  using Error::Error;
};

/// Numbered channels, each open with handlers of one signature or closed. Safe from any thread.
///
/// A broadcast takes no lock. For that, the chain of a number and a signature stays in the table once it is made, and
/// is used again when the channel reopens.
class ORVALIS_API ChannelTable {
 public:
  template <class... Args>
  using Handler = Delegate<void(Args...)>;

  template <class... Args>
  void Add(std::uint32_t key, Handler<Args...> handler) {
    if (!handler) return;
    const std::scoped_lock lock(changing_);
    auto& chain = static_cast<ChainOf<Args...>&>(ChainToAddTo(key, typeid(handler), &Make<Args...>));
    chain.Listeners.push_back(handler);
    chain.Live += std::move(handler);
    chain.IsOpen = true;
  }

  template <class... Args>
  void Remove(std::uint32_t key, const Handler<Args...>& handler) {
    Handler<Args...> removed;  // Ends outside the lock: what it owns may use the table as it goes.
    const std::scoped_lock lock(changing_);
    auto& chain = static_cast<ChainOf<Args...>&>(ChainToRemoveFrom(key, typeid(handler)));
    const auto last = std::find(chain.Listeners.rbegin(), chain.Listeners.rend(), handler);
    if (last == chain.Listeners.rend()) return;
    removed = std::move(*last);
    chain.Listeners.erase(std::prev(last.base()));
    chain.IsOpen = !chain.Listeners.empty();
    chain.Live -= handler;
  }

  template <class... Args>
  void Broadcast(std::uint32_t key, const Args&... args) const {
    if (const auto* chain = ChainToCall<Args...>(key)) chain->Live.Raise(args...);
  }

  /// Those whom a broadcast would call now.
  template <class... Args>
  std::vector<Handler<Args...>> Listeners(std::uint32_t key) const {
    const std::scoped_lock lock(changing_);
    const auto* chain = ChainToCall<Args...>(key);
    return chain ? chain->Listeners : std::vector<Handler<Args...>>();
  }

 private:
  struct Chain {
    virtual ~Chain() = default;

    std::uint32_t Key = 0;
    const std::type_info* Signature = nullptr;
    Chain* Next = nullptr;
    std::atomic<bool> IsOpen = false;
  };

  template <class... Args>
  struct ChainOf final : Chain {
    /// Unlike the event, it keeps a handler whose owner is gone, so that the owner's destructor may still remove it.
    std::vector<Handler<Args...>> Listeners;
    Event<void(Args...)> Live;
  };

  static constexpr std::size_t kBucketCount = 61;

  template <class... Args>
  static std::unique_ptr<Chain> Make() {
    return std::make_unique<ChainOf<Args...>>();
  }

  Chain* FindOpen(std::uint32_t key) const {
    Chain* chain = buckets_[key % kBucketCount];
    while (chain && !(chain->Key == key && chain->IsOpen)) chain = chain->Next;
    return chain;
  }

  template <class... Args>
  const ChainOf<Args...>* ChainToCall(std::uint32_t key) const {
    const Chain* chain = FindOpen(key);
    if (chain && *chain->Signature != typeid(Handler<Args...>)) RefuseBroadcast(key);
    return static_cast<const ChainOf<Args...>*>(chain);
  }

  Chain& ChainToAddTo(std::uint32_t key, const std::type_info& signature, std::unique_ptr<Chain> (*make)());
  Chain& ChainToRemoveFrom(std::uint32_t key, const std::type_info& signature);
  [[noreturn]] static void RefuseBroadcast(std::uint32_t key);

  mutable std::mutex changing_;
  std::array<std::atomic<Chain*>, kBucketCount> buckets_{};
  std::vector<std::unique_ptr<Chain>> chains_;
};

}  // namespace Orvalis::Common
