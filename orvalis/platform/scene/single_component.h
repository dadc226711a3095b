#pragma once

#include <mutex>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/type_name.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/scene/engine.h"

namespace Orvalis {

/// What a component singleton holds for its component `T`, of which the application has one, and the ways to find or
/// create that one: in the scene, or on an object that survives scene loads. The singleton bases say how `T` is
/// reached, what is logged and what quitting does. Main thread only, unless a base that locks `Mutex` says otherwise.
template <class T>
struct ORVALIS_API SingleComponentSlot {
  std::recursive_mutex Mutex;  // The handlers of a new `T` may ask for the instance.
  Handle<T> Instance;
  bool Quitting = false;

  /// The current runtime's.
  static SingleComponentSlot& Shared() { return Runtime::Current().Slot<SingleComponentSlot>(); }

  /// The scene's first `T`, or none. `onSeveral(first)` runs when there are more.
  template <class OnSeveral>
  static Handle<T> FindInScene(OnSeveral onSeveral) {
    const auto found = Engine::Current().FindComponents<T>();
    if (found.empty()) return {};
    if (found.size() > 1) onSeveral(*found.front());
    return found.front();
  }

  /// A new `T` on an object of its own, named `objectName`, that survives scene loads.
  static Handle<T> CreateKept(const std::string& objectName) {
    const Handle<SceneObject> object = SceneObject::Create(objectName);
    object->KeepAcrossScenes();
    return object->AddComponent<T>();
  }

  /// Unless `Instance` is alive, points it at the scene's `T`, or else at a new one on an object named "(singleton) "
  /// and the class. Of several it takes the first and logs an error. True if it had to create one.
  bool FindOrCreate() {
    if (Instance) return false;
    Instance = FindInScene([](const T&) {
      console::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
          "might fix it.");
    });
    if (Instance) return false;
    Instance = CreateKept("(singleton) " + FullTypeName<T>());
    return true;
  }
};

}  // namespace Orvalis
