#pragma once

#include <functional>
#include <memory>

#include "orvalis/base/api.h"
#include "orvalis/platform/render/material.h"
#include "orvalis/platform/render/renderer.h"
#include "orvalis/platform/scene/routine.h"
#include "orvalis/platform/scene/transform.h"
#include "orvalis/platform/simulation/audio_source.h"
#include "orvalis/platform/ui/layout/canvas.h"

/// Moves a value towards a target over a duration of scaled time. Main thread only.
///
/// Each kind has a step, which the caller repeats once a frame with the same `timeElapsed`, and a routine for a host's
/// `StartRoutine`. A step blends from the target's present value, so it closes in faster than linearly, and it never
/// writes the end value itself; once `timeElapsed` reaches the duration it does nothing. A routine blends from the
/// value it found at its start, writes that value at once, and writes the exact end value as it ends. A target that is
/// gone ends a routine with a logged `MissingObjectError`.
class ORVALIS_API LerpHelper {
 public:
  using Transform = Orvalis::Handle<Orvalis::Transform>;

  /// From `startValue` rather than from the last value written.
  static void LerpValue(float startValue, float endValue, float lerpDuration, float& timeElapsed, float& valueToLerp);
  /// `valueToChangeFunc` gets each frame's value, the last time `endValue`.
  static Orvalis::Routine LerpValue(float startValue, float endValue, float duration,
                                    std::function<void(float)> valueToChangeFunc);

  /// All four components.
  static void LerpSpriteColor(const Orvalis::Handle<Orvalis::render::SpriteRenderer>& spriteToFade,
                              Orvalis::ui::Color endValue, float lerpDuration, float& timeElapsed);
  static Orvalis::Routine LerpSpriteColor(Orvalis::Handle<Orvalis::render::SpriteRenderer> spriteToFade,
                                          Orvalis::ui::Color endValue, float duration);

  /// The main colour.
  static void LerpMaterialColor(const std::shared_ptr<Orvalis::render::Material>& materialToChange,
                                Orvalis::ui::Color endValue, float lerpDuration, float& timeElapsed);
  static Orvalis::Routine LerpMaterialColor(std::shared_ptr<Orvalis::render::Material> materialToChange,
                                            Orvalis::ui::Color endValue, float duration);

  /// In the world, in the plane: every write sets z to 0.
  static void LerpPositionVec2(const Transform& transform, Orvalis::Vector2 targetPosition, float lerpDuration,
                               float& timeElapsed);
  static Orvalis::Routine LerpPositionVec2(Transform transform, Orvalis::Vector2 targetPosition, float duration);

  /// In the world.
  static void LerpPositionVec3(const Transform& transform, Orvalis::Vector3 targetPosition, float lerpDuration,
                               float& timeElapsed);
  static Orvalis::Routine LerpPositionVec3(Transform transform, Orvalis::Vector3 targetPosition, float duration);

  /// In the world.
  static void LerpRotation(const Transform& transform, Orvalis::Quaternion endValue, float lerpDuration,
                           float& timeElapsed);
  static Orvalis::Routine LerpRotation(Transform transform, Orvalis::Quaternion endValue, float duration);

  /// Moves `scaleModifier` towards `endValue` and multiplies the local scale by it, so that the scale compounds from
  /// call to call.
  static void LerpScale(const Transform& transform, float endValue, float lerpDuration, float& timeElapsed,
                        float& scaleModifier);
  /// Scales the local scale found at the start by a factor from `scaleModifier` to `endValue`, and tells
  /// `scaleModifierFunc` of `endValue` at the end.
  static Orvalis::Routine LerpScale(Transform transform, float endValue, float duration, float scaleModifier,
                                    std::function<void(float)> scaleModifierFunc);

  /// The volume.
  static void LerpAudio(const Orvalis::Handle<Orvalis::simulation::AudioSource>& audioSource, float endValue,
                        float lerpDuration, float& timeElapsed);
  static Orvalis::Routine LerpAudio(Orvalis::Handle<Orvalis::simulation::AudioSource> audioSource, float endValue,
                                    float duration);

  /// The alpha of a UI element and all below it.
  static void LerpCanvasAlpha(const Orvalis::Handle<Orvalis::ui::CanvasGroup>& elementToFade, float endValue,
                              float lerpDuration, float& timeElapsed);
  static Orvalis::Routine LerpCanvasAlpha(Orvalis::Handle<Orvalis::ui::CanvasGroup> elementToFade, float endValue,
                                          float duration);
};
