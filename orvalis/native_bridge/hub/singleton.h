#pragma once

#include <mutex>

#include "orvalis/platform/scene/single_component.h"

namespace CoreKit {

/// The base of a component `T` of which the application has one.
template <class T>
class Singleton : public Orvalis::Component {
 public:
  /// Finds it in the scene or creates it, which only the main thread may do. While it lives, any thread may ask.
  static Orvalis::Handle<T> Inst() {
    auto& slot = Slot::Shared();
    const std::scoped_lock lock(slot.Mutex);
    slot.FindOrCreate();
    return slot.Instance;
  }

 protected:
  /// Destroys the instance's object. An override must call this one.
  void OnQuit() override {
    auto& slot = Slot::Shared();
    const std::scoped_lock lock(slot.Mutex);
    if (slot.Instance) slot.Instance->Object().Destroy();
    slot.Instance = {};
  }

 private:
  using Slot = Orvalis::SingleComponentSlot<T>;

  // Only `T` derives from it, so that no other class can reach `T`'s instance by mistake.
  friend T;
  Singleton() = default;
};

}  // namespace CoreKit
