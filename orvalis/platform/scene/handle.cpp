/*
 * Gives each entity an identity, shared with its handles, whose pointer is cleared on destruction
 * while the id stays.
 */
#include "orvalis/platform/scene/handle.h"

#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/scene/internal/world.h"

namespace Orvalis {

SceneEntity::SceneEntity() : identity_(std::make_shared<Identity>()) {
  identity_->Id = internal::World::Current().NextId();
  identity_->Entity = this;
}

SceneEntity::~SceneEntity() { ExpireHandles(); }

void SceneEntity::DestroyAfter(TimeSpan delay) {
  // Holding a handle makes the call do nothing if the entity is destroyed first.
  Engine::Current().CallLater(delay, [self = Handle(this)] {
    if (self) self->Destroy();
  });
}

}  // namespace Orvalis
