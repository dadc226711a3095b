/*
 * Ties an adapter to its manager: waking subscribes it to scene loads and registers it, a load
 * registers it again if its manager is gone, and destruction undoes both.
 */
#include "orvalis/view_kit/screen_adapt/internal/adapt_base.h"

#include "orvalis/platform/scene/engine.h"

namespace Orvalis::view_kit {

void AdaptBehaviour::OnWake() {
  EngineEvents::Current().SceneLoaded += {Handle(this), &AdaptBehaviour::OnSceneLoaded};
  Register();
}

void AdaptBehaviour::OnDestroy() {
  EngineEvents::Current().SceneLoaded -= {Handle(this), &AdaptBehaviour::OnSceneLoaded};
  if (manager_) manager_->Remove(this);
}

void AdaptBehaviour::OnSceneLoaded(const std::string&) {
  if (!manager_) Register();
}

void AdaptBehaviour::Register() {
  manager_ = Manager();
  manager_->Register(this);
}

}  // namespace Orvalis::view_kit
