/*
 * Relays animation events and 2D trigger contacts to components on other objects, looking
 * receivers up at each animation event but only once, on waking, for triggers.
 */
#include "orvalis/framework/core/forwarders.h"

namespace brinnet {

using namespace Orvalis;

void AnimEventForwarder::ForwardAnimEvent(std::string_view param) {
  // The loop runs over a copy, so a receiver may change the list during its call.
  for (const Handle<SceneObject>& receiver : std::vector(receivers)) {
    if (!receiver) continue;
    if (const auto forward = receiver->GetComponent<IForwardAnimEvent>()) forward->ForwardAnimEvent(param);
  }
}

void Trigger2DForwarder::OnWake() {
  for (const auto& receiver : receivers) {
    // An empty receiver is kept as null and skipped later.
    m_triggerReceivers.push_back(receiver ? receiver->GetComponent<IForwardTriggerEvent>() : nullptr);
  }
}

void Trigger2DForwarder::OnTriggerEnter2D(simulation::Collider2D& other) {
  for (const auto& receiver : std::vector(m_triggerReceivers)) {
    if (receiver) receiver->ReceiveTriggerEnter2D(other);
  }
}

void Trigger2DForwarder::OnTriggerExit2D(simulation::Collider2D& other) {
  for (const auto& receiver : std::vector(m_triggerReceivers)) {
    if (receiver) receiver->ReceiveTriggerExit2D(other);
  }
}

}  // namespace brinnet
