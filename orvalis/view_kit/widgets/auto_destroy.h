#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/component.h"

namespace Orvalis::view_kit {

/// Destroys its object a time after it starts, on the game clock, so a stopped clock keeps it. Both modules' loading
/// windows use it.
class ORVALIS_API AutoDestroy final : public Component {
 public:
  /// Seconds; negative means never. 1 unless the template says otherwise.
  float DestroyTime() const { return d_time_; }
  void SetDestroyTime(float seconds) { d_time_ = seconds; }

  /// Schedules the destruction, unless the time is negative or one is scheduled already.
  void OnTaken();
  void DoDestory();
  /// Drops a scheduled destruction.
  void CancelDestroy();

 private:
  void OnStart() override { OnTaken(); }

  float d_time_ = 1;
  RoutineHandle pending_;

 public:
  static constexpr auto kFields = std::tuple{json::Field("d_time", &AutoDestroy::d_time_)};
};

}  // namespace Orvalis::view_kit
