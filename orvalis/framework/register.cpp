#include "orvalis/framework/register.h"

#include <string>
#include <string_view>

#include "orvalis/framework/assets/instance_tracker.h"
#include "orvalis/framework/assets/pool_object.h"
#include "orvalis/framework/core/forwarders.h"
#include "orvalis/framework/core/pseudo_random.h"
#include "orvalis/framework/drag_me.h"
#include "orvalis/framework/render/interactive_grass.h"
#include "orvalis/platform/scene/component_registry.h"

namespace Orvalis {

void RegisterFramework() {
  auto& registry = ComponentRegistry::Current();
  const auto named = [](std::string_view name) { return "brinnet." + std::string(name); };
  registry.Register<brinnet::DragMe>(named("DragMe"));
  registry.Register<brinnet::Empty4Raycast>(named("Empty4Raycast"));
  registry.Register<brinnet::AnimEventForwarder>(named("AnimEventForwarder"));
  registry.Register<brinnet::Trigger2DForwarder>(named("Trigger2DForwarder"));
  registry.Register<brinnet::ForwardOnVisible>(named("ForwardOnVisible"));
  registry.Register<brinnet::VisibilityCallback>(named("VisibilityCallback"));
  registry.Register<brinnet::PseudoRandom>(named("PseudoRandom"));
  registry.Register<brinnet::InteractiveGrass2DSystem>(named("InteractiveGrass2DSystem"));
  registry.Register<brinnet::AssetManagement::Pooling::PoolObject>(named("AssetManagement.Pooling.PoolObject"));
  registry.Register<brinnet::AssetManagement::InstanceTracker>(named("AssetManagement.InstanceTracker"));
}

}  // namespace Orvalis
