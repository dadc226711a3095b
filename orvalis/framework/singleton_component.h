#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/type_name.h"
#include "orvalis/framework/log.h"
#include "orvalis/platform/scene/single_component.h"

namespace brinnet {

/// A component of which the scene is to hold one. `T` derives from it. Main thread only.
template <class T>
class ORVALIS_API SingletonComponent : public Orvalis::Component {
 public:
  /// The scene's `T`, or else a new one on an object that is named after the class and survives scene loads. Empty once
  /// the program is quitting, and, with an error in the log, while another object bears that name.
  static Orvalis::Handle<T> Instance() {
    auto& slot = Slot::Shared();
    if (slot.Quitting || !Orvalis::Engine::IsRunning()) return {};
    if (!slot.Instance) {
      slot.Instance = Slot::FindInScene(
          [](const T& first) { Log::Error("场景中的单例脚本数量 > 1:" + Orvalis::FullTypeName(typeid(first))); });
    }
    if (!slot.Instance) slot.Instance = Create();
    return slot.Instance;
  }

 protected:
  /// The end of any `T` makes the next `Instance` search again. An override of either calls this one too.
  void OnDestroy() override { Slot::Shared().Instance = {}; }
  void OnQuit() override {
    auto& slot = Slot::Shared();
    slot.Instance = {};
    slot.Quitting = true;
  }

 private:
  using Slot = Orvalis::SingleComponentSlot<T>;

  // Only `T` derives from it, so that no other class can reach `T`'s instance by mistake.
  friend T;
  SingletonComponent() = default;

  static Orvalis::Handle<T> Create() {
    const std::string name = Orvalis::TypeName<T>();
    if (Orvalis::Engine::Current().Find(name)) {
      Log::Error("场景中已存在单例脚本所挂载的游戏物体:" + name);
      return {};
    }
    return Slot::CreateKept(name);
  }
};

}  // namespace brinnet
