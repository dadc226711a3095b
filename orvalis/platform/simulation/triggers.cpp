/*
 * Passes a reported 2D contact to the handlers on the trigger's object; entering and leaving
 * differ only in the member function given to `Notify`.
 */
#include "orvalis/platform/simulation/triggers.h"

#include "orvalis/platform/device/console.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::simulation {
namespace {

void Notify(Collider2D& trigger, void (TriggerHandler2D::*notify)(Collider2D&), Collider2D& other) {
  for (const auto& handler : trigger.Object().GetComponents<TriggerHandler2D>()) {
    const auto component = handler.As<Component>();
    // Checked just before each call, so a handler that an earlier one has disabled is skipped.
    if (!component || !component->IsActiveAndEnabled()) continue;
    try {
      (handler.Get()->*notify)(other);
    } catch (const std::exception& error) {
      // Only a `std::exception` is caught; anything else ends the round.
      console::Exception(error);
    }
  }
}

}  // namespace

void EnterTrigger2D(Collider2D& trigger, Collider2D& other) {
  Notify(trigger, &TriggerHandler2D::OnTriggerEnter2D, other);
}

void ExitTrigger2D(Collider2D& trigger, Collider2D& other) {
  Notify(trigger, &TriggerHandler2D::OnTriggerExit2D, other);
}

}  // namespace Orvalis::simulation
