#pragma once

#include "orvalis/base/text/type_name.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/scene/engine.h"

namespace Orvalis {

/// The search behind a component singleton. Unless `instance` is alive, points it at the scene's `T`, or else at a new
/// one on an object of its own that survives scene loads. Of several it takes the first and logs an error. True if it
/// had to create one. Main thread only.
template <class T>
bool FindOrCreateSingle(Handle<T>& instance) {
  if (instance) return false;

  if (const auto found = Engine::Current().FindComponents<T>(); !found.empty()) {
    instance = found.front();
    if (found.size() > 1) {
      console::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
          "might fix it.");
    }
    return false;
  }

  const Handle<SceneObject> object = SceneObject::Create("(singleton) " + FullTypeName<T>());
  object->KeepAcrossScenes();
  instance = object->AddComponent<T>();
  return true;
}

}  // namespace Orvalis
