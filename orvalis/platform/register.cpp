/*
 * Ties component names to C++ classes in the current runtime's registry, in three groups:
 * rendering, simulation and UI. Templates refer to the string, so renaming a class while keeping
 * its string leaves them working, whereas changing the string does not. No registration here uses
 * the result of another.
 */
#include "orvalis/platform/register.h"

#include "orvalis/platform/render/animator.h"
#include "orvalis/platform/render/camera.h"
#include "orvalis/platform/render/renderer.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/simulation/audio_source.h"
#include "orvalis/platform/simulation/particle_system.h"
#include "orvalis/platform/simulation/physics.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/graphics/internal/clip.h"
#include "orvalis/platform/ui/graphics/rich_text.h"
#include "orvalis/platform/ui/internal/heading.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "orvalis/platform/ui/layout/grid_layout.h"
#include "orvalis/platform/ui/layout/internal/fit_content.h"
#include "orvalis/platform/ui/layout/internal/stack_layout.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/dropdown.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "orvalis/platform/ui/widgets/scroll_view.h"
#include "orvalis/platform/ui/widgets/toggle.h"

namespace Orvalis {

// There is no guard against a second call, so the header's promise that repeating it changes
// nothing rests on `Register` accepting the same class and name again.
void RegisterPlatform() {
  ComponentRegistry& registry = ComponentRegistry::Current();
  // These are the same four classes and names as in `render::RegisterComponents`, so a change to
  // one list belongs in the other too.
  registry.Register<render::Animator>("Animator");
  registry.Register<render::Camera>("Camera");
  registry.Register<render::Renderer>("Renderer");
  registry.Register<render::SpriteRenderer>("SpriteRenderer");

  registry.Register<simulation::AudioSource>("AudioSource");
  registry.Register<simulation::Collider>("Collider");
  registry.Register<simulation::Collider2D>("Collider2D");
  registry.Register<simulation::ParticleSystem>("ParticleSystem");
  registry.Register<simulation::RigidBody>("RigidBody");

  using namespace ui;
  // The using directive above opens `ui` only from here on, which is why the render and simulation
  // classes are written with their namespace and these are not.
  registry.Register<Button>("Button");
  registry.Register<Canvas>("Canvas");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<CanvasScaler>("CanvasScaler");
  registry.Register<Clip>("Clip");
  registry.Register<Dropdown>("Dropdown");
  registry.Register<FieldText>("FieldText");
  registry.Register<FitContent>("FitContent");
  registry.Register<GridLayout>("GridLayout");
  registry.Register<Heading>("Heading");
  registry.Register<HorizontalLayout>("HorizontalLayout");
  registry.Register<Image>("Image");
  registry.Register<InputField>("InputField");
  registry.Register<LayoutItem>("LayoutItem");
  registry.Register<Rectangle>("Rectangle");
  registry.Register<RichText>("RichText");
  registry.Register<ScrollView>("ScrollView");
  registry.Register<Text>("Text");
  registry.Register<Toggle>("Toggle");
  registry.Register<VerticalLayout>("VerticalLayout");
}

}  // namespace Orvalis
