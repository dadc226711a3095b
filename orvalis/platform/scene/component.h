#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/platform/scene/handle.h"
#include "orvalis/platform/scene/routine.h"

namespace Orvalis {

class SceneObject;
class Transform;

namespace internal {
struct ComponentClass;
class World;
}  // namespace internal

/// One row of a component's `kMessages`. The method takes one text or nothing.
template <class MethodPointer>
struct ORVALIS_API Message {
  constexpr Message(std::string_view name, MethodPointer method) : Name(name), Method(method) {}

  std::string_view Name;
  MethodPointer Method;
};

/// Behaviour or data on a scene object. Main thread only. A handler that throws is logged and everything else goes on.
///
/// A class may end with two public tables, which a subclass inherits, or extends with `std::tuple_cat`:
///
///     // What a template can set and what a clone takes over. Other members start afresh in a clone.
///     static constexpr auto kFields = std::tuple{json::Field("label", &Toast::label_)};
///     // What `SceneObject::Send` can call.
///     static constexpr auto kMessages = std::tuple{Message("Show", &Toast::Show)};
class ORVALIS_API Component : public SceneEntity {
 public:
  /// The object that carries this component, for as long as `this` is valid. Not yet there in the constructor.
  SceneObject& Object() const;
  Transform& GetTransform() const;

  /// A disabled component gets no start, per-frame or fixed-step calls. Its routines go on.
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  /// Takes this component off its object, which stays.
  void Destroy() override;

  /// Calls the method of that name in the class's `kMessages`, and tells whether there is one. What it throws reaches
  /// the caller.
  bool Receive(std::string_view method, std::string_view text = {});

  /// Runs the routine up to its first wait. It ends when this component is destroyed or its object stops being
  /// active. On an inactive object it is not started, and an error is logged.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutines();

  /// Calls `action` after a delay on the game clock, also if the object is inactive by then, unless this component
  /// has been destroyed. So `action` may capture `this`.
  RoutineHandle CallLater(TimeSpan delay, std::function<void()> action);

 protected:
  Component() = default;

  /// Once, when the object is first active with this component on it: inside the add, if it is active then. The
  /// fields of a whole cloned tree are filled before any of it wakes.
  virtual void OnWake() {}
  /// Whenever the component becomes active and enabled, and when that ends, also by destruction.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  /// Once, at the beginning of the first frame that finds it active and enabled.
  virtual void OnStart() {}
  /// Only if it woke. Handles to it and to the rest of the tree that is being destroyed still work here.
  virtual void OnDestroy() {}

  /// To every component that has woken, enabled or not.
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnQuit() {}

 private:
  friend class Engine;
  friend class SceneObject;
  friend class internal::World;

  // Override these as needed. Reaching one of the defaults shows that the class has no such work, and the engine never
  // calls it again. That is why they are private: an override must not call them.
  virtual void OnFixedStep();
  virtual void OnUpdate();
  virtual void OnLateUpdate();

  enum class Stage : std::uint8_t { Asleep, Waking, Awake };
  enum Tick : std::uint8_t { kFixedStep, kUpdate, kLateUpdate, kTickCount };
  static constexpr std::int32_t kUnlisted = -1;
  static constexpr std::int32_t kNoWork = -2;

  internal::World& World() const;
  void Wake();
  void Reconcile();
  void Start();
  void NotifyDestroy();

  SceneObject* object_ = nullptr;
  const internal::ComponentClass* class_ = nullptr;
  std::array<std::int32_t, kTickCount> tickSlots_ = {kUnlisted, kUnlisted, kUnlisted};
  Stage stage_ = Stage::Asleep;
  bool enabled_ = true;
  bool running_ = false;  // Between OnEnable and OnDisable.
  bool started_ = false;
  bool ending_ = false;
  bool hostsRoutines_ = false;
};

}  // namespace Orvalis
