#pragma once

#include <functional>

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/component.h"

namespace CoreKit {

/// Runs queued actions on the main thread, once per frame. The agent hub carries it.
class ORVALIS_API OrvalisMainThreadDispatcher final : public Orvalis::Component {
 public:
  /// Safe from any thread. `action` never runs inside this call, nor in the batch that queues it. What it throws is
  /// logged, and an empty one is skipped.
  static void ExecuteUpdate(std::function<void()> action);

 private:
  void OnUpdate() override;
};

}  // namespace CoreKit
