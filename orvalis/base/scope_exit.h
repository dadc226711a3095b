#pragma once

#include <utility>

#include "orvalis/base/api.h"

namespace Orvalis {

/// Runs an action when its scope is left, however that happens.
template <class Action>
class [[nodiscard]] ORVALIS_API ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { action_(); }

 private:
  Action action_;
};

}  // namespace Orvalis
