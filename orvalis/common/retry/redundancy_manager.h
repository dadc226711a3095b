#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/common/hub/singleton.h"
#include "orvalis/common/retry/re_action.h"

namespace Orvalis::Utils {

/// Runs actions by tag and lets a callback have each run again. Actions run on the caller's thread, and what they throw
/// reaches the caller. A refusal is logged, not thrown.
class ORVALIS_API IRedundancyManager {
 public:
  virtual ~IRedundancyManager() = default;

  /// Registers the action and runs it, unless its tag is registered. Throws `ArgumentError` for null.
  virtual void AddAction(std::shared_ptr<IReAction> action) = 0;

  /// Unregisters the action of the callback's tag, and adds whichever the callback answers with.
  virtual void SetCallback(IReCallback& callback) = 0;
};

/// The one manager, which also keeps callbacks ready by tag. Safe from any thread.
class ORVALIS_API RedundancyManager final : public IRedundancyManager, public Common::Singleton<RedundancyManager> {
 public:
  void AddAction(std::shared_ptr<IReAction> action) override;
  void SetCallback(IReCallback& callback) override;

  /// The stored callback, which stays stored; null if there is none.
  std::shared_ptr<IReCallback> Take(const std::string& tag) const;

  /// Gives `callback` back, also when an earlier one keeps the tag. Throws `ArgumentError` for null.
  std::shared_ptr<IReCallback> Store(std::shared_ptr<IReCallback> callback);

  /// Forgets what is stored under the callback's tag, and tells whether there was anything.
  bool CleanUp(const std::shared_ptr<IReCallback>& callback);

  /// Forgets the callbacks. The actions stay registered.
  void Clear();

 private:
  /// Each operation is one atomic step, and no entry ends under the lock.
  template <class T>
  class TagMap {
   public:
    bool TryAdd(const std::shared_ptr<T>& entry);
    std::shared_ptr<T> Find(const std::string& tag) const;
    std::shared_ptr<T> Remove(const std::string& tag);
    void Clear();

   private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<T>> entries_;
  };

  TagMap<IReAction> actions_;
  TagMap<IReCallback> callbacks_;
};

}  // namespace Orvalis::Utils
