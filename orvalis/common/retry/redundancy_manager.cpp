#include "orvalis/common/retry/redundancy_manager.h"

#include "orvalis/common/hub/contracts.h"
#include "orvalis/common/log/log_helper.h"

namespace Orvalis::Utils {
namespace {

void LogError(const std::string& message) { Log::LogHelper::Instance().LogError(message); }

}  // namespace

static_assert(Common::IPool<RedundancyManager, std::shared_ptr<IReCallback>, std::string>);

template <class T>
bool RedundancyManager::TagMap<T>::TryAdd(const std::shared_ptr<T>& entry) {
  if (!entry) throw ArgumentError("There is nothing to register.");
  const std::string& tag = entry->Tag();
  const std::scoped_lock lock(mutex_);
  return entries_.try_emplace(tag, entry).second;
}

template <class T>
std::shared_ptr<T> RedundancyManager::TagMap<T>::Find(const std::string& tag) const {
  const std::scoped_lock lock(mutex_);
  const auto entry = entries_.find(tag);
  return entry == entries_.end() ? nullptr : entry->second;
}

template <class T>
std::shared_ptr<T> RedundancyManager::TagMap<T>::Remove(const std::string& tag) {
  const std::scoped_lock lock(mutex_);
  const auto entry = entries_.extract(tag);
  return entry ? entry.mapped() : nullptr;
}

template <class T>
void RedundancyManager::TagMap<T>::Clear() {
  decltype(entries_) removed;
  const std::scoped_lock lock(mutex_);
  removed.swap(entries_);
}

void RedundancyManager::AddAction(std::shared_ptr<IReAction> action) {
  if (!actions_.TryAdd(action)) return LogError("fail add reaction tag: " + action->Tag());
  action->Invoke();
}

void RedundancyManager::SetCallback(IReCallback& callback) {
  auto action = actions_.Remove(callback.Tag());
  if (!action) return LogError("fail solve callback " + callback.Tag());
  auto next = callback.Callback(std::move(action));
  if (!next) return LogError("no further reaction for tag: " + callback.Tag());
  AddAction(std::move(next));
}

std::shared_ptr<IReCallback> RedundancyManager::Take(const std::string& tag) const { return callbacks_.Find(tag); }

std::shared_ptr<IReCallback> RedundancyManager::Store(std::shared_ptr<IReCallback> callback) {
  if (!callbacks_.TryAdd(callback)) LogError("fail store IReCallback " + callback->Tag());
  return callback;
}

bool RedundancyManager::CleanUp(const std::shared_ptr<IReCallback>& callback) {
  return callback && callbacks_.Remove(callback->Tag());
}

void RedundancyManager::Clear() { callbacks_.Clear(); }

}  // namespace Orvalis::Utils
