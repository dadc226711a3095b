#include "orvalis/net/base/address/ip_manager.h"

#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

#include "orvalis/base/async/runtime.h"
#include "orvalis/net/log.h"

namespace Orvalis::Utils {
namespace {

using Net::LogError;
using Net::LogInfo;

class ModuleCache {
 public:
  struct Entry {
    std::shared_ptr<IPModule> Module;
    std::string Data;
  };

  static ModuleCache& Instance() { return Runtime::Current().Slot<ModuleCache>(); }

  std::optional<Entry> Find(std::type_index kind) const {
    const std::scoped_lock lock(mutex_);
    const auto found = entries_.find(kind);
    return found == entries_.end() ? std::nullopt : std::optional(found->second);
  }

  /// Of two first look-ups at once, both go on with the module that came first.
  Entry Add(std::type_index kind, std::shared_ptr<IPModule> module) {
    const std::scoped_lock lock(mutex_);
    return entries_.try_emplace(kind, Entry{std::move(module)}).first->second;
  }

  void Store(std::type_index kind, std::string data) {
    const std::scoped_lock lock(mutex_);
    entries_.at(kind).Data = std::move(data);
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::type_index, Entry> entries_;
};

}  // namespace

Task<IPPort> IPManager::LookUp(Kind kind, std::string inUse, bool ping, bool mustFetch, std::string extra,
                               Net::ErrorCallback exp) {
  LogInfo("-=1, thread: {0}", CurrentThreadId());
  ModuleCache& cache = ModuleCache::Instance();
  std::string_view stepMark = "----";
  try {
    const std::optional<ModuleCache::Entry> known = cache.Find(kind.Type);
    ModuleCache::Entry entry = known ? *known : cache.Add(kind.Type, kind.Create());
    if (known && !mustFetch) {
      LogInfo("use cache {0}", entry.Data);
    } else {
      entry.Module->Reflesh();
      entry.Data = co_await entry.Module->GetIPData(extra).Anywhere();
      LogInfo("-=2, thread: {0} data: {1}", CurrentThreadId(), entry.Data);
      cache.Store(kind.Type, entry.Data);
    }

    stepMark = "---";
    const IPPort address = co_await entry.Module->GetIP_Port(entry.Data, inUse, ping, extra).Anywhere();
    LogInfo("-=3, thread: {0} result: {1}", CurrentThreadId(), address);
    co_return address;
  } catch (...) {
    LogError("{0}{1}", stepMark, std::current_exception());
    if (exp) exp(std::current_exception());
    co_return {};
  }
}

}  // namespace Orvalis::Utils
