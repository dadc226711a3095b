#pragma once

#include <string>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/scene/component.h"

namespace brinnet::AssetManagement {

/// Marks an object that the asset manager made, with the key it was made from. Main thread only.
class ORVALIS_API InstanceTracker final : public Orvalis::Component {
 public:
  using DelegateDestroyed = void(InstanceTracker& tracker);

  const std::string& Key() const { return key_; }
  void SetKey(std::string key) { key_ = std::move(key); }

  /// Raised as the object is destroyed, whoever destroys it, if it ever woke. The tracker is still usable then.
  Orvalis::Event<DelegateDestroyed> OnDestroyed;

 private:
  void OnDestroy() override { OnDestroyed.Raise(*this); }

  std::string key_;
};

}  // namespace brinnet::AssetManagement
