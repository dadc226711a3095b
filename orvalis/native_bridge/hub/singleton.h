#pragma once

#include <mutex>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/scene/single_component.h"

namespace CoreKit {

/// The base of a component `T` of which the application has one.
template <class T>
class Singleton : public Orvalis::Component {
 public:
  /// Finds it in the scene or creates it, which only the main thread may do. While it lives, any thread may ask.
  static Orvalis::Handle<T> Inst() {
    State& state = Orvalis::Runtime::Current().Slot<State>();
    const std::scoped_lock lock(state.Mutex);
    Orvalis::FindOrCreateSingle(state.Instance);
    return state.Instance;
  }

 protected:
  /// Destroys the instance's object. An override must call this one.
  void OnQuit() override {
    State& state = Orvalis::Runtime::Current().Slot<State>();
    const std::scoped_lock lock(state.Mutex);
    if (state.Instance) state.Instance->Object().Destroy();
    state.Instance = {};
  }

 private:
  // Only `T` derives from it, so that no other class can reach `T`'s instance by mistake.
  friend T;
  Singleton() = default;

  struct State {
    std::recursive_mutex Mutex;  // The handlers of `T` may ask for the instance.
    Orvalis::Handle<T> Instance;
  };
};

}  // namespace CoreKit
