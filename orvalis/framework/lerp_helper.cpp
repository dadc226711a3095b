/*
 * Blends floats, vectors, colours and rotations towards an end value, either one frame per call or
 * as a coroutine over many frames. The public methods are thin: each hands a read and a write
 * lambda for its target to Step or Run, which do the timing and pick the Blend overload by the
 * value's type. Step works on a timer that the caller owns, while Run keeps its own in the
 * coroutine. Lambdas for Step may capture by reference, since it is done before the method
 * returns; those for Run capture by value because it outlives the call.
 */
#include "orvalis/framework/lerp_helper.h"

#include <algorithm>

#include "orvalis/platform/scene/game_time.h"

using namespace Orvalis;

namespace {

// The elapsed share of the duration, such as 0.5 of 2 giving 0.25. Both callers first check that
// elapsed is below the duration, so a duration of 0 with a timer at 0 does not get as far as the
// division.
float Fraction(float elapsed, float duration) { return std::clamp(elapsed / duration, 0.0f, 1.0f); }

// From 2 to 10 at 0.25 gives 4. The overloads must stand ahead of Step and Run, whose calls to
// Blend find only those of this namespace that are declared before them.
float Blend(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Blend(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector3 Blend(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
// Calls the free function, not the LerpHelper method of the same name.
Quaternion Blend(Quaternion a, Quaternion b, float t) { return LerpRotation(a, b, t); }
ui::Color Blend(ui::Color a, ui::Color b, float t) {
  return {Blend(a.R, b.R, t), Blend(a.G, b.G, t), Blend(a.B, b.B, t), Blend(a.A, b.A, t)};
}

float FrameSeconds() { return GameTime::Current().DeltaSeconds(); }

/// One step from what the target holds now.
template <class Value, class Read, class Write>
void Step(Value endValue, float lerpDuration, float& timeElapsed, Read read, Write write) {
  // Written as a negation so that a NaN in either time also returns. A duration of 0 with a timer
  // at 0 writes nothing, unlike Run, which then writes the end value.
  if (!(lerpDuration > timeElapsed)) return;
  // Going from 0 to 10 over 1 second with frames of 0.25 writes 0, 2.5, 6.25 and 9.0625 when the
  // read gives back the last result.
  write(Blend(read(), endValue, Fraction(timeElapsed, lerpDuration)));
  // Advanced after the write, so a first call at 0 writes the start back unchanged.
  timeElapsed += FrameSeconds();
}

/// From what the target held at the start; the end value last.
template <class Value, class Read, class Write>
Routine Run(Value endValue, float duration, Read read, Write write) {
  // Read once, so a change that other code makes to the target meanwhile is overwritten by the
  // next write.
  const Value start = read();
  float elapsed = 0;
  while (elapsed < duration) {
    // From 0 to 10 over 1 second with frames of 0.25 this writes 0, 2.5, 5 and 7.5, and the fifth
    // frame gets 10 below.
    write(Blend(start, endValue, Fraction(elapsed, duration)));
    // While the frame time is 0 the loop keeps rewriting the same value and does not end.
    elapsed += FrameSeconds();
    co_await Wait::NextFrame();
  }
  // Needed because the loop stops while its fraction is still below 1. With a duration of 0 or
  // less this is the only write.
  write(endValue);
}

Vector3 InThePlane(Vector2 position) { return {position, 0}; }

}  // namespace

void LerpHelper::LerpValue(float startValue, float endValue, float lerpDuration, float& timeElapsed,
                           float& valueToLerp) {
  // The read ignores valueToLerp, so this step is linear: 0 to 10 gives 5 at half time.
  Step(endValue, lerpDuration, timeElapsed, [&] { return startValue; }, [&](float value) { valueToLerp = value; });
}

Routine LerpHelper::LerpValue(float startValue, float endValue, float duration,
                              std::function<void(float)> valueToChangeFunc) {
  return Run(
      endValue, duration, [startValue] { return startValue; },
      [change = std::move(valueToChangeFunc)](float value) {
        // Calling an empty std::function would throw; without one the routine just lets the time
        // pass.
        if (change) change(value);
      });
}

void LerpHelper::LerpSpriteColor(const Handle<render::SpriteRenderer>& spriteToFade, ui::Color endValue,
                                 float lerpDuration, float& timeElapsed) {
  Step(
      endValue, lerpDuration, timeElapsed, [&] { return spriteToFade->GetColor(); },
      [&](ui::Color color) { spriteToFade->SetColor(color); });
}

Routine LerpHelper::LerpSpriteColor(Handle<render::SpriteRenderer> spriteToFade, ui::Color endValue, float duration) {
  return Run(
      endValue, duration, [spriteToFade] { return spriteToFade->GetColor(); },
      [spriteToFade](ui::Color color) { spriteToFade->SetColor(color); });
}

void LerpHelper::LerpMaterialColor(const std::shared_ptr<render::Material>& materialToChange, ui::Color endValue,
                                   float lerpDuration, float& timeElapsed) {
  Step(
      endValue, lerpDuration, timeElapsed, [&] { return materialToChange->GetColor(); },
      [&](ui::Color color) { materialToChange->SetColor(color); });
}

Routine LerpHelper::LerpMaterialColor(std::shared_ptr<render::Material> materialToChange, ui::Color endValue,
                                      float duration) {
  // The captured shared_ptr copies keep the material alive for as long as the routine holds the
  // lambdas.
  return Run(
      endValue, duration, [materialToChange] { return materialToChange->GetColor(); },
      [materialToChange](ui::Color color) { materialToChange->SetColor(color); });
}

void LerpHelper::LerpPositionVec2(const Transform& transform, Vector2 targetPosition, float lerpDuration,
                                  float& timeElapsed) {
  Step(
      targetPosition, lerpDuration, timeElapsed, [&] { return Vector2(transform->Position()); },
      [&](Vector2 position) { transform->SetPosition(InThePlane(position)); });
}

Routine LerpHelper::LerpPositionVec2(Transform transform, Vector2 targetPosition, float duration) {
  // The conversion drops z, so only x and y are blended: from (0, 0, 5) to (4, 0) the position is
  // (2, 0, 0) halfway.
  return Run(
      targetPosition, duration, [transform] { return Vector2(transform->Position()); },
      [transform](Vector2 position) { transform->SetPosition(InThePlane(position)); });
}

void LerpHelper::LerpPositionVec3(const Transform& transform, Vector3 targetPosition, float lerpDuration,
                                  float& timeElapsed) {
  Step(
      targetPosition, lerpDuration, timeElapsed, [&] { return transform->Position(); },
      [&](Vector3 position) { transform->SetPosition(position); });
}

Routine LerpHelper::LerpPositionVec3(Transform transform, Vector3 targetPosition, float duration) {
  return Run(
      targetPosition, duration, [transform] { return transform->Position(); },
      [transform](Vector3 position) { transform->SetPosition(position); });
}

void LerpHelper::LerpRotation(const Transform& transform, Quaternion endValue, float lerpDuration, float& timeElapsed) {
  Step(
      endValue, lerpDuration, timeElapsed, [&] { return transform->Rotation(); },
      [&](Quaternion rotation) { transform->SetRotation(rotation); });
}

Routine LerpHelper::LerpRotation(Transform transform, Quaternion endValue, float duration) {
  return Run(
      endValue, duration, [transform] { return transform->Rotation(); },
      [transform](Quaternion rotation) { transform->SetRotation(rotation); });
}

void LerpHelper::LerpScale(const Transform& transform, float endValue, float lerpDuration, float& timeElapsed,
                           float& scaleModifier) {
  Step(
      endValue, lerpDuration, timeElapsed, [&] { return scaleModifier; },
      [&](float modifier) {
        // Stored for the next call's read. With a local scale of 1, modifiers of 1, 1.25 and 1.625
        // in turn leave scales of 1, 1.25 and 2.03125.
        scaleModifier = modifier;
        transform->SetLocalScale(transform->LocalScale() * modifier);
      });
}

Routine LerpHelper::LerpScale(Transform transform, float endValue, float duration, float scaleModifier,
                              std::function<void(float)> scaleModifierFunc) {
  // Held for the whole run so that each write multiplies the same base and nothing compounds: a
  // base of 2 with a factor from 1 to 3 is 4 halfway and 6 at the end.
  const Vector3 startScale = transform->LocalScale();
  // Awaited rather than returned, so that the callback below follows the final write.
  co_await Run(
      endValue, duration, [scaleModifier] { return scaleModifier; },
      [transform, startScale](float modifier) { transform->SetLocalScale(startScale * modifier); });
  if (scaleModifierFunc) scaleModifierFunc(endValue);
}

void LerpHelper::LerpAudio(const Handle<simulation::AudioSource>& audioSource, float endValue, float lerpDuration,
                           float& timeElapsed) {
  // A volume that other code sets between two calls becomes the start of the next blend.
  Step(
      endValue, lerpDuration, timeElapsed, [&] { return audioSource->Volume(); },
      [&](float volume) { audioSource->SetVolume(volume); });
}

Routine LerpHelper::LerpAudio(Handle<simulation::AudioSource> audioSource, float endValue, float duration) {
  return Run(
      endValue, duration, [audioSource] { return audioSource->Volume(); },
      [audioSource](float volume) { audioSource->SetVolume(volume); });
}

void LerpHelper::LerpCanvasAlpha(const Handle<ui::CanvasGroup>& elementToFade, float endValue, float lerpDuration,
                                 float& timeElapsed) {
  Step(
      endValue, lerpDuration, timeElapsed, [&] { return elementToFade->Alpha(); },
      [&](float alpha) { elementToFade->SetAlpha(alpha); });
}

Routine LerpHelper::LerpCanvasAlpha(Handle<ui::CanvasGroup> elementToFade, float endValue, float duration) {
  // A duration of 0 sets the alpha to endValue without a wait, since Run's loop is then skipped.
  return Run(
      endValue, duration, [elementToFade] { return elementToFade->Alpha(); },
      [elementToFade](float alpha) { elementToFade->SetAlpha(alpha); });
}
