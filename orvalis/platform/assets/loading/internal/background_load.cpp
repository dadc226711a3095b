#include "orvalis/platform/assets/loading/internal/background_load.h"

#include <utility>

#include "orvalis/base/async/runtime.h"

namespace Orvalis::assets {
namespace {

struct GateSlot {
  static LoadGate& Current() { return Runtime::Current().Slot<GateSlot>().Gate; }
  LoadGate Gate;
};

}  // namespace

void SetLoadGate(LoadGate gate) { GateSlot::Current() = std::move(gate); }

namespace internal {

BackgroundLoad::BackgroundLoad(const std::type_info& resultType, std::string key)
    : OperationCore(resultType, '"' + key + '"'), key_(std::move(key)) {}

void BackgroundLoad::Execute() {
  try {
    if (const LoadGate gate = GateSlot::Current()) permit_ = gate(key_);
    Prepare();
  } catch (...) {
    failure_ = std::current_exception();
  }
  OfferToHurry();
  if (!permit_) return FetchOnPool();
  permit_->Then(Context::Main, [this, self = shared_from_this()] { FetchOnPool(); });
}

void BackgroundLoad::FetchOnPool() {
  if (IsDone()) return;
  Runtime::Current().Post(Context::Pool, [this, self = shared_from_this()]() mutable {
    FetchOnce();
    // The share is handed on, so that what the load holds is never freed on the pool.
    Runtime::Current().Post(Context::Main, [this, kept = std::move(self)] { Hurry(); });
  });
}

void BackgroundLoad::FetchOnce() {
  std::call_once(fetched_, [this] {
    try {
      if (!failure_) Fetch();
    } catch (...) {
      failure_ = std::current_exception();
    }
  });
}

bool BackgroundLoad::Hurry() {
  // A scene's components wake inside `Deliver`, and may wait for something themselves.
  if (IsDone() || std::exchange(delivering_, true)) return false;
  Attempt([this] {
    if (permit_ && permit_->Failure()) std::rethrow_exception(permit_->Failure());
    FetchOnce();
    if (failure_) std::rethrow_exception(failure_);
    Deliver();
  });
  return true;
}

}  // namespace internal
}  // namespace Orvalis::assets
