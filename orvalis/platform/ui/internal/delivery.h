#pragma once

#include "orvalis/platform/scene/internal/world.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::ui::internal {

template <class Handler>
bool IsListening(const Handle<Handler>& handler) {
  return handler && handler.template As<Component>()->IsActiveAndEnabled();
}

/// The first node, from `node` upwards, with an enabled component that implements one of the interfaces.
template <class... Handlers>
Handle<SceneObject> FindListener(Handle<SceneObject> node) {
  for (; node; node = node->Parent()) {
    for (const auto& component : node->Components()) {
      if (component->IsActiveAndEnabled() && (dynamic_cast<Handlers*>(component.get()) || ...)) return node;
    }
  }
  return {};
}

/// Calls each enabled handler on the node, if there is one. A handler may destroy anything; its failure is logged.
template <class Handler, class... Parameters, class... Args>
void Deliver(const Handle<SceneObject>& node, void (Handler::*method)(Parameters...), const Args&... args) {
  if (!node) return;
  for (const auto& handler : node->GetComponents<Handler>()) {
    if (IsListening(handler)) Orvalis::internal::Guarded([&] { (*handler.*method)(args...); });
  }
}

}  // namespace Orvalis::ui::internal
