#include "orvalis/platform/assets/loading/operation_core.h"

#include <fmt/core.h>

#include <map>
#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/assets/loading/load_handle.h"
#include "orvalis/platform/scene/internal/world.h"

namespace Orvalis::assets::internal {

using Orvalis::internal::Guarded;

/// The id of an operation whose handle has outlived the runtime.
constexpr std::uint64_t kOrphaned = ~std::uint64_t{0};

/// The operations that are under way, in the order they started.
struct OperationCore::Registry {
  static Registry& Current() { return Runtime::Current().Slot<Registry>(); }

  // A handler holds a handle of its own operation, so one that never ends would never be freed.
  ~Registry() {
    for (const auto& [id, operation] : Running) {
      operation->id_ = kOrphaned;
      std::exchange(operation->handlers_, {}).clear();
    }
  }

  std::uint64_t LastId = 0;
  std::map<std::uint64_t, std::shared_ptr<OperationCore>> Running;
  std::map<std::uint64_t, OperationCore*> Offered;
};

AnyLoadHandle OperationCore::Start() {
  if (id_ != 0) throw InvalidOperationError(fmt::format("The operation {} has been started before.", name_));
  Registry& registry = Registry::Current();
  id_ = ++registry.LastId;
  const auto self = registry.Running[id_] = shared_from_this();
  Attempt([this] { Execute(); });
  return AnyLoadHandle(self);
}

void OperationCore::Attempt(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    Fail(MessageOf(std::current_exception()));
  }
}

void OperationCore::Succeed(std::any result, std::shared_ptr<const Asset> asset) {
  if (IsDone()) return;
  const auto self = shared_from_this();
  result_ = std::move(result);
  asset_ = std::move(asset);
  Conclude(LoadStatus::Succeeded, {});
  RunHandlers();
}

void OperationCore::Fail(std::string errorText) {
  if (IsDone()) return;
  const auto self = shared_from_this();
  Conclude(LoadStatus::Failed, std::move(errorText));
  RunHandlers();
}

void OperationCore::Conclude(LoadStatus status, std::string errorText) {
  status_ = status;
  errorText_ = std::move(errorText);
  if (id_ == kOrphaned) return;
  Registry::Current().Offered.erase(id_);
  Registry::Current().Running.erase(id_);
}

void OperationCore::Subscribe(std::function<void()> handler) {
  handlers_.push_back(std::move(handler));
  if (IsDone() && !raising_) RunHandlers();
}

void OperationCore::RunHandlers() {
  const auto self = shared_from_this();
  const bool wasRaising = std::exchange(raising_, true);
  // One at a time, since a handler may subscribe another or wait for this very operation.
  while (!handlers_.empty()) {
    const std::function<void()> handler = std::move(handlers_.front());
    handlers_.pop_front();
    Guarded(handler);
  }
  raising_ = wasRaising;
}

void OperationCore::OfferToHurry() { Registry::Current().Offered[id_] = this; }

bool OperationCore::Hurry() {
  auto& offered = Registry::Current().Offered;
  if (offered.empty()) return false;
  // The loads that this operation started are younger than itself, so those come first.
  const auto younger = offered.upper_bound(id_);
  const auto load = offered.extract(younger != offered.end() ? younger : offered.begin());
  load.mapped()->shared_from_this()->Hurry();
  return true;
}

void OperationCore::Wait() {
  const auto self = shared_from_this();
  while (!IsDone()) {
    if (!Hurry()) throw InvalidOperationError(fmt::format("A blocking wait cannot finish the operation {}.", name_));
  }
  RunHandlers();
}

void OperationCore::Release() {
  if (--references_ > 0) return;
  const auto self = shared_from_this();
  const bool wasDone = IsDone();
  if (!wasDone) Conclude(LoadStatus::Failed, fmt::format("The operation {} was released before it ended.", name_));
  result_.reset();
  asset_.reset();
  Guarded([this] { OnRelease(); });
  if (!wasDone) RunHandlers();
}

}  // namespace Orvalis::assets::internal
