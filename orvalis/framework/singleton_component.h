#pragma once

#include <string>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/type_name.h"
#include "orvalis/framework/log.h"
#include "orvalis/platform/scene/engine.h"

namespace brinnet {

/// A component of which the scene is to hold one. `T` derives from it. Main thread only.
template <class T>
class SingletonComponent : public Orvalis::Component {
 public:
  /// The scene's `T`, or else a new one on an object that is named after the class and survives scene loads. Empty once
  /// the program is quitting, and, with an error in the log, while another object bears that name.
  static Orvalis::Handle<T> Instance() {
    State& state = CurrentState();
    if (state.IsQuit || !Orvalis::Engine::IsRunning()) return {};
    if (!state.Instance) state.Instance = FindInScene();
    if (!state.Instance) state.Instance = Create();
    return state.Instance;
  }

 protected:
  /// The end of any `T` makes the next `Instance` search again. An override of either calls this one too.
  void OnDestroy() override { CurrentState().Instance = {}; }
  void OnQuit() override { CurrentState() = {.IsQuit = true}; }

 private:
  struct State {
    Orvalis::Handle<T> Instance = {};
    bool IsQuit = false;
  };

  static State& CurrentState() { return Orvalis::Runtime::Current().Slot<State>(); }

  static Orvalis::Handle<T> FindInScene() {
    const auto found = Orvalis::Engine::Current().FindComponents<T>();
    if (found.empty()) return {};
    T& first = *found.front();
    if (found.size() > 1) Log::Error("场景中的单例脚本数量 > 1:" + Orvalis::FullTypeName(typeid(first)));
    return first;
  }

  static Orvalis::Handle<T> Create() {
    const std::string name = Orvalis::TypeName<T>();
    if (Orvalis::Engine::Current().Find(name)) {
      Log::Error("场景中已存在单例脚本所挂载的游戏物体:" + name);
      return {};
    }
    const Orvalis::Handle<Orvalis::SceneObject> object = Orvalis::SceneObject::Create(name);
    object->KeepAcrossScenes();
    return object->AddComponent<T>();
  }
};

}  // namespace brinnet
