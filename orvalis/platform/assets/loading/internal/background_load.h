#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "orvalis/base/async/task.h"
#include "orvalis/platform/assets/loading/operation_core.h"

namespace Orvalis::assets {

/// Is asked on the main thread as each load starts, with its key or its catalog's path. The load goes ahead when the
/// task completes, and fails when that fails. A blocking wait does not wait for a task that is still open.
using LoadGate = std::function<Task<>(const std::string& key)>;

/// Holds for the loads that start afterwards. An empty gate lets all of them pass.
void SetLoadGate(LoadGate gate);

namespace internal {

/// A load that reads on the pool and ends in a later frame, unless a blocking wait does both at once.
class BackgroundLoad : public OperationCore {
 protected:
  BackgroundLoad(const std::type_info& resultType, std::string key);

  const std::string& Key() const { return key_; }

  // The steps, in order. What one of them throws fails the load, and never inside its start.

  /// On the main thread, as the load starts.
  virtual void Prepare() {}
  /// On any thread, perhaps while the load is being released.
  virtual void Fetch() {}
  /// On the main thread; ends with `Succeed`.
  virtual void Deliver() = 0;

 private:
  void Execute() final;
  bool Hurry() final;

  void FetchOnPool();
  void FetchOnce();

  std::string key_;
  std::optional<Task<>> permit_;
  std::once_flag fetched_;
  std::exception_ptr failure_;
  bool delivering_ = false;
};

}  // namespace internal
}  // namespace Orvalis::assets
