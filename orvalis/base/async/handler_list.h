#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <type_traits>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/delegate.h"

namespace Orvalis::detail {

/// What `std::atomic` does, for a value that one thread alone touches.
template <class T>
class ORVALIS_API Unshared {
 public:
  Unshared(T value = T()) : value_(value) {}
  Unshared& operator=(T value) {
    value_ = value;
    return *this;
  }
  operator T() const { return value_; }

  T load(std::memory_order = std::memory_order_seq_cst) const { return value_; }
  T exchange(T value) { return std::exchange(value_, value); }
  bool compare_exchange_strong(T& expected, T desired) {
    if (value_ != expected) {
      expected = value_;
      return false;
    }
    value_ = desired;
    return true;
  }
  T operator++() { return ++value_; }
  T operator--() { return --value_; }

 private:
  T value_;
};

/// What `std::mutex` does, where one thread alone locks.
struct ORVALIS_API NoLock {
  void lock() {}
  void unlock() {}
};

/// The copy-on-write list behind an `Event`. Reading takes no lock; with `Threads::Any` it costs two atomic steps.
template <Threads kThreads>
class ORVALIS_API HandlerList {
  template <class T>
  using Cell = std::conditional_t<kThreads == Threads::Any, std::atomic<T>, Unshared<T>>;
  using Mutex = std::conditional_t<kThreads == Threads::Any, std::mutex, NoLock>;
  using List = std::vector<AnyDelegate>;

  /// Outlives the event while it is being read. A replaced list is retired until no reader can be walking it.
  struct Core {
    ~Core() { delete current.load(); }
    void FreeRetiredIfAlone(int usersWhenAlone);

    Cell<int> users = 1;  // The event and its readers.
    Cell<const List*> current = nullptr;
    Cell<bool> hasRetired = false;
    Mutex writing;
    std::vector<std::unique_ptr<const List>> retired;
    bool orphaned = false;
  };

 public:
  /// The handlers at one moment. They stay valid whatever happens to the list meanwhile, even its end.
  class Snapshot {
   public:
    explicit Snapshot(const HandlerList& list) : core_(list.core_.load(std::memory_order_acquire)) {
      if (!core_) return;
      ++core_->users;
      if (const List* current = core_->current.load()) handlers_ = *current;
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    ~Snapshot() {
      if (!core_) return;
      if (core_->hasRetired.load(std::memory_order_relaxed)) core_->FreeRetiredIfAlone(2);
      if (--core_->users == 0) delete core_;
    }

    auto begin() const { return handlers_.begin(); }
    auto end() const { return handlers_.end(); }

   private:
    Core* core_;
    std::span<const AnyDelegate> handlers_;
  };

  HandlerList() = default;
  HandlerList(HandlerList&& other) noexcept : core_(other.core_.exchange(nullptr)) {}
  HandlerList& operator=(HandlerList&&) = delete;
  ~HandlerList();

  void Add(AnyDelegate handler);
  bool Remove(const AnyDelegate& handler);
  void Clear();
  std::size_t Count() const;

 private:
  void Change(const auto& edit);

  Cell<Core*> core_ = nullptr;
};

extern template class HandlerList<Threads::Any>;
extern template class HandlerList<Threads::One>;

}  // namespace Orvalis::detail
