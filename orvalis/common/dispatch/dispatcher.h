#pragma once

#include <functional>

#include "orvalis/base/api.h"

namespace Orvalis::Utils {

/// Moves actions between threads. Any thread may call it.
class ORVALIS_API ILoom {
 public:
  using Action = std::function<void()>;

  virtual ~ILoom() = default;

  /// `delayTime` is in seconds of game time; 0 means the next frame.
  virtual void RunOnMainThread(Action action, float delayTime = 0) = 0;
  virtual void RunAsyncThread(Action action) = 0;
};

}  // namespace Orvalis::Utils

namespace Orvalis::Services::Accounts::Utils {
using Orvalis::Utils::ILoom;
}
