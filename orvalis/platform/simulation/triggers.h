#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/simulation/physics.h"

namespace Orvalis::simulation {

/// Implemented by a component that hears of 2D colliders that pass through a trigger on its object.
class ORVALIS_API TriggerHandler2D {
 public:
  virtual void OnTriggerEnter2D(Collider2D& other) = 0;
  virtual void OnTriggerExit2D(Collider2D& other) = 0;

 protected:
  ~TriggerHandler2D() = default;
};

/// Tells the enabled handlers on the trigger's object, in the order of their components, that `other` has come in or
/// gone out. Nothing here detects contacts: a host or a test reports them. What a handler throws is logged, and the
/// others still hear of it.
ORVALIS_API void EnterTrigger2D(Collider2D& trigger, Collider2D& other);
ORVALIS_API void ExitTrigger2D(Collider2D& trigger, Collider2D& other);

}  // namespace Orvalis::simulation
