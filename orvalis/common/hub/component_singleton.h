#pragma once

#include <mutex>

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
    auto& slot = Slot::Shared();
    if (slot.Quitting || !Engine::IsRunning()) {
      console::Warning(text::Format(
          "[Singleton] Instance '{0}' already destroyed on application quit. Won't create again - returning null.",
          FullTypeName<T>()));
      return {};
    }
    const std::scoped_lock lock(slot.Mutex);
    if (slot.FindOrCreate() && slot.Instance) {
      console::Info(text::Format(
          "[Singleton] An instance of {0} is needed in the scene, so '{1}' was created and kept across scene loads.",
          FullTypeName<T>(), slot.Instance->Object().Name()));
    }
    return slot.Instance;
  }

 protected:
  /// An override must call this one.
  void OnQuit() override { Slot::Shared().Quitting = true; }

 private:
  using Slot = Orvalis::SingleComponentSlot<T>;

  // Only `T` derives from it, so that no other class can reach `T`'s instance by mistake.
  friend T;
  Singleton() = default;
};

}  // namespace HostCommon::Util
