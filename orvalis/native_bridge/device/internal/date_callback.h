#pragma once

#include <functional>
#include <memory>

#include "orvalis/base/time/date_time.h"
#include "orvalis/platform/native/object.h"

namespace CoreKit {

/// Carries the first day that is picked in a native date picker to the main thread, through the agent hub's dispatcher.
/// Main thread only.
class DateCallback {
 public:
  using Action = std::function<void(Orvalis::DateTime)>;

  explicit DateCallback(Action onDateSet) : onDateSet_(std::make_shared<Action>(std::move(onDateSet))) {}

  /// The listener to give the picker. It goes on working after this object's end.
  Orvalis::native::Object MakeProxy() const;

  /// From now on a pick does nothing, even one that is on its way.
  void Dispose() { *onDateSet_ = nullptr; }

 private:
  std::shared_ptr<Action> onDateSet_;
};

}  // namespace CoreKit
