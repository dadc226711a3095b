#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::view_kit {

/// Where the toasts of every kit rest: wholly on the screen, the newest at the top and each older one below the
/// newer ones so that none covers another, and clear of the title of the window that it lies over. Places are heights
/// of a toast that hangs from the top of its canvas, in the canvas's units. Main thread only.
class ToastPlaces {
 public:
  static ToastPlaces& Current();

  /// Takes a new toast. While nothing is in its way it rests at the top of the screen, or in portrait `notchFactor`
  /// half bands below it, the band being what the safe area leaves at the top. `drop` takes it away at once when it is
  /// the oldest and the screen has no room for all.
  void Add(Handle<SceneObject> toast, float notchFactor, std::function<void()> drop);

  /// Where the toast rests now, if it was added and not dropped. The places follow the screen, the toasts and
  /// the windows beneath them, and are worked out once a frame.
  std::optional<float> PlaceOf(const SceneObject& toast);

 private:
  struct Toast {
    Handle<SceneObject> Node;
    float NotchFactor = 0;
    std::function<void()> Drop;
    float Place = 0;
  };

  /// Gives each toast, newest first, the highest place that is free, and drops the oldest while one finds none.
  void Arrange();

  std::vector<Toast> toasts_;  // Oldest first.
  std::int64_t arrangedIn_ = -1;
};

}  // namespace Orvalis::view_kit
