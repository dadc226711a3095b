/*
 * Registers the four render components with whichever runtime is current at the call, so that
 * runtime must be in place first; `RegisterPlatform` registers the same four.
 */
#include "orvalis/platform/render/components.h"

#include "orvalis/platform/render/animator.h"
#include "orvalis/platform/render/camera.h"
#include "orvalis/platform/render/renderer.h"
#include "orvalis/platform/scene/component_registry.h"

namespace Orvalis::render {

void RegisterComponents() {
  ComponentRegistry& registry = ComponentRegistry::Current();
  registry.Register<Animator>("Animator");
  registry.Register<Camera>("Camera");
  registry.Register<Renderer>("Renderer");
  registry.Register<SpriteRenderer>("SpriteRenderer");
}

}  // namespace Orvalis::render
