#pragma once

#include <string>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/view_kit/screen_adapt/internal/adapters.h"

namespace Orvalis::view_kit {

/// One module's screen adaptation: a manager, and the adapters that report to it. `Module` is any type that tells the
/// modules apart. Main thread only.
template <class Module>
struct ScreenAdaptation {
  class Manager final : public AdaptManager {
   public:
    /// Creates one in the present scene if none is alive, as after every change of scene.
    static Handle<Manager> Instance() {
      Handle<Manager>& instance = Runtime::Current().Slot<Handle<Manager>>();
      if (!instance) instance = SceneObject::Create("ScreenAdaptManager")->AddComponent<Manager>();
      return instance;
    }

    /// The start hook.
    static void SetUp() { Instance(); }
  };

  template <std::derived_from<AdaptBehaviour> Kind>
  class Adapter final : public Kind {
    Handle<AdaptManager> Manager() const override { return ScreenAdaptation::Manager::Instance(); }
  };

  /// Subscribes the start hook once, and makes each adapter known to templates as `prefix` followed by its kind:
  ///
  ///     "Some.Prefix.CanvasAdapt": {"LandscapeConfig": {"matchWidthOrHeight": 1}, "PortraitConfig": {...}}
  static void Register(const std::string& prefix) {
    auto& hook = EngineEvents::Current().AfterFirstScene;
    hook -= &Manager::SetUp;
    hook += &Manager::SetUp;
    ComponentRegistry& registry = ComponentRegistry::Current();
    registry.Register<Adapter<AnimatorAdapt>>(prefix + "AnimatorAdapt");
    registry.Register<Adapter<CallbackAdapt>>(prefix + "CallbackAdapt");
    registry.Register<Adapter<CameraAdapt>>(prefix + "CameraAdapt");
    registry.Register<Adapter<CanvasAdapt>>(prefix + "CanvasAdapt");
    registry.Register<Adapter<GridLayoutGroupAdapt>>(prefix + "GridLayoutGroupAdapt");
    registry.Register<Adapter<RectTransformAdapt>>(prefix + "RectTransformAdapt");
    registry.Register<Adapter<ScrollRectAdapt>>(prefix + "ScrollRectAdapt");
    registry.Register<Adapter<TransformAdapt>>(prefix + "TransformAdapt");
  }
};

}  // namespace Orvalis::view_kit
