/*
 * Edits a copy of the handler list and publishes it whole, so that readers walk an unchanging list
 * without a lock. Add, Remove and Clear go through Change, which retires the replaced list.
 * Retired lists are freed under the writers' lock once the user count shows that no other reader
 * is left, either by a writer or by a departing Snapshot.
 */
#include "orvalis/base/async/handler_list.h"

#include <algorithm>
#include <iterator>

namespace Orvalis::detail {
namespace {

bool IsLive(const AnyDelegate& handler) { return !handler.Target->IsExpired(); }

}  // namespace

template <Threads kThreads>
void HandlerList<kThreads>::Core::FreeRetiredIfAlone(int usersWhenAlone) {
  std::vector<std::unique_ptr<const List>> freed;  // Outside the lock: a handler's destructor may use the event.
  const std::scoped_lock lock(writing);
  // A reader counts itself before it loads the list, so one that arrives after this check sees the
  // current list, not a retired one. Once orphaned, the event's share of the count is gone: 2
  // would then mean two readers, not the event and one.
  if (orphaned || users != usersWhenAlone) return;
  freed.swap(retired);
  hasRetired = false;
}

template <Threads kThreads>
HandlerList<kThreads>::~HandlerList() {
  Core* core = core_.exchange(nullptr);
  if (!core) return;
  {
    const std::scoped_lock lock(core->writing);
    core->orphaned = true;
  }
  if (--core->users == 0) delete core;
}

template <Threads kThreads>
void HandlerList<kThreads>::Change(const auto& edit) {
  Core* core = core_.load();
  if (!core) {
    auto fresh = std::make_unique<Core>();
    // If another thread was first, `core` receives its pointer and the spare one is destroyed.
    if (core_.compare_exchange_strong(core, fresh.get())) core = fresh.release();
  }
  {
    const std::scoped_lock lock(core->writing);
    const List* current = core->current.load();
    auto next = current ? std::make_unique<List>(*current) : std::make_unique<List>();
    edit(*next);
    // Retired before the new list is published: if this throws, the old one is still in place.
    core->retired.emplace_back(current);
    core->current = next.release();
    core->hasRetired = true;
  }
  core->FreeRetiredIfAlone(1);
}

template <Threads kThreads>
void HandlerList<kThreads>::Add(AnyDelegate handler) {
  if (!handler.Target) return;
  // Found outside the lock: looking at an owner may end it, and its destructor may use the event.
  List expired;
  std::ranges::remove_copy_if(Snapshot(*this), std::back_inserter(expired), IsLive);
  Change([&](List& list) {
    for (const AnyDelegate& gone : expired) {
      std::erase_if(list, [&](const AnyDelegate& each) { return each.Target == gone.Target; });
    }
    list.push_back(std::move(handler));
  });
}

template <Threads kThreads>
bool HandlerList<kThreads>::Remove(const AnyDelegate& handler) {
  bool found = false;
  Change([&](List& list) {
    const auto last = std::find(list.rbegin(), list.rend(), handler);
    found = last != list.rend();
    // `base()` lies one past the match. Removing a from [a, b, a] finds the last one and leaves
    // [a, b].
    if (found) list.erase(std::prev(last.base()));
  });
  return found;
}

template <Threads kThreads>
void HandlerList<kThreads>::Clear() {
  if (core_.load()) Change([](List& list) { list.clear(); });
}

template <Threads kThreads>
std::size_t HandlerList<kThreads>::Count() const {
  const Snapshot handlers(*this);
  return std::count_if(handlers.begin(), handlers.end(), IsLive);
}

template class HandlerList<Threads::Any>;
template class HandlerList<Threads::One>;

}  // namespace Orvalis::detail
