#pragma once

#include <string>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/format.h"
#include "orvalis/platform/scene/single_component.h"

namespace HostCommon::Util {

/// The base of a component `T` of which the application has one. Main thread only.
template <class T>
class Singleton : public Orvalis::Component {
 public:
  /// Finds it in the scene or creates it. Empty, with a warning, once the application is quitting.
  static Orvalis::Handle<T> Inst() {
    using namespace Orvalis;
    State& state = Runtime::Current().Slot<State>();
    if (state.ApplicationIsQuitting || !Engine::IsRunning()) {
      console::Warning(text::Format(
          "[Singleton] Instance '{0}' already destroyed on application quit. Won't create again - returning null.",
          FullTypeName<T>()));
      return {};
    }
    if (FindOrCreateSingle(state.Instance) && state.Instance) {
      console::Info(text::Format(
          "[Singleton] An instance of {0} is needed in the scene, so '{1}' was created and kept across scene loads.",
          FullTypeName<T>(), state.Instance->Object().Name()));
    }
    return state.Instance;
  }

 protected:
  /// An override must call this one.
  void OnQuit() override { Orvalis::Runtime::Current().Slot<State>().ApplicationIsQuitting = true; }

 private:
  // Only `T` derives from it, so that no other class can reach `T`'s instance by mistake.
  friend T;
  Singleton() = default;

  struct State {
    Orvalis::Handle<T> Instance;
    bool ApplicationIsQuitting = false;
  };
};

}  // namespace HostCommon::Util
