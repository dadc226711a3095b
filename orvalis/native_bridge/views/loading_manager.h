#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/scene_object.h"

namespace CoreKit {

/// The SDK's one loading spinner. While it shows, the pointer does not reach what lies behind it. Main thread only.
class ORVALIS_API LoadingManager final : public Orvalis::Component {
 public:
  /// Creates it if there is none: hidden, on the SDK canvas and below every pop window.
  static Orvalis::Handle<LoadingManager> Instance();

  /// Given a parent, the spinner first moves there, and from then on ends with it.
  Orvalis::Handle<LoadingManager> Show(const Orvalis::Handle<Orvalis::SceneObject>& parent = {});
  Orvalis::Handle<LoadingManager> Hide();

  /// Destroys the spinner. The next `Instance` makes a new one.
  void Close() { Object().Destroy(); }

 private:
  void OnWake() override;
};

}  // namespace CoreKit
