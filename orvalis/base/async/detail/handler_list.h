#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "orvalis/base/async/delegate.h"

namespace Orvalis::detail {

/// The copy-on-write list behind an `Event`. Reading takes no lock and costs two atomic steps.
class HandlerList {
  using List = std::vector<AnyDelegate>;

  /// Outlives the event while it is being read. A replaced list is retired until no reader can be walking it.
  struct Core {
    ~Core() { delete current.load(); }
    void FreeRetiredIfAlone(int usersWhenAlone);

    std::atomic<int> users = 1;  // The event and its readers.
    std::atomic<const List*> current = nullptr;
    std::atomic<bool> hasRetired = false;
    std::mutex writing;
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

  std::atomic<Core*> core_ = nullptr;
};

}  // namespace Orvalis::detail
