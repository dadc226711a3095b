/*
 * Enters the simulation components in the current `ComponentRegistry`, under the names by which
 * `TreeBuilder` looks up a template's keys.
 */
#include "orvalis/platform/simulation/components.h"

#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/simulation/audio_source.h"
#include "orvalis/platform/simulation/particle_system.h"
#include "orvalis/platform/simulation/physics.h"

namespace Orvalis::simulation {

void RegisterComponents() {
  ComponentRegistry& registry = ComponentRegistry::Current();
  // Each string is the key that templates spell, so changing one breaks the templates that use it.
  registry.Register<AudioSource>("AudioSource");
  registry.Register<Collider>("Collider");
  registry.Register<Collider2D>("Collider2D");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<RigidBody>("RigidBody");
}

}  // namespace Orvalis::simulation
