#pragma once

#include <vector>

#include "orvalis/platform/scene/component.h"

namespace Orvalis::view_kit {

/// What a manager sees of an adapter, which must be a component.
class IAdaptBase {
 public:
  virtual void OnChange() = 0;
  /// One of the two follows each `OnChange`.
  virtual void OnLandscape() {}
  virtual void OnPortrait() {}

 protected:
  ~IAdaptBase() = default;
};

/// Watches the screen, and tells its adapters in the first frame that finds it turned. An adapter that throws ends that
/// pass. Each module has a manager of its own: see `ScreenAdaptation`.
class AdaptManager : public Component {
 public:
  /// Whether the screen is wider than high now. A square one is not.
  static bool IsLandscape();

  /// Tells a new adapter the present orientation at once. One that is registered already is left alone.
  void Register(const Handle<IAdaptBase>& adaptBase);
  void Remove(const Handle<IAdaptBase>& adaptBase);

 protected:
  AdaptManager() = default;

 private:
  void OnUpdate() override;
  void CallFunction(std::vector<Handle<IAdaptBase>> adapters) const;
  bool IsRegistered(const Handle<IAdaptBase>& adaptBase) const;

  std::vector<Handle<IAdaptBase>> adapters_;
  bool currentIsLandscape_ = IsLandscape();
};

}  // namespace Orvalis::view_kit
