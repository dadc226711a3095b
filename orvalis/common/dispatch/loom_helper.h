#pragma once

#include <memory>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/common/dispatch/dispatcher.h"
#include "orvalis/common/hub/contracts.h"
#include "orvalis/common/hub/replaceable.h"

namespace Orvalis::Utils {

/// Passes actions on to the injected dispatcher, and drops them while there is none.
class ORVALIS_API LoomHelper : public ILoom {
 public:
  void Inject(std::shared_ptr<ILoom> loom) { loom_.Set(std::move(loom)); }

  void RunOnMainThread(Action action, float delayTime = 0) override {
    if (const auto loom = loom_.Get()) loom->RunOnMainThread(std::move(action), delayTime);
  }

  void RunAsyncThread(Action action) override {
    if (const auto loom = loom_.Get()) loom->RunAsyncThread(std::move(action));
  }

 private:
  Common::Replaceable<ILoom> loom_;
};

static_assert(Common::Inject<LoomHelper, ILoom>);

}  // namespace Orvalis::Utils
