#pragma once

#include <atomic>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"
#include "orvalis/base/time/time_span.h"

namespace Orvalis {

/// An object or component was used after its destruction, or through an empty handle.
struct ORVALIS_API MissingObjectError : Error {
  explicit MissingObjectError(std::string message = "The object is missing or has been destroyed.")
      : Error(std::move(message)) {}
};

/// Something that had to be there was empty: a template, a result, a component.
struct ORVALIS_API NullReferenceError : Error {
  explicit NullReferenceError(std::string message = "Object reference not set to an instance of an object.")
      : Error(std::move(message)) {}
};

/// Names one object or component for the life of its engine. Never 0.
using InstanceId = std::int64_t;

template <class T>
class Handle;

/// What scene objects and components have in common: an identity, and a life that the engine ends. Main thread only.
class ORVALIS_API SceneEntity {
 public:
  SceneEntity(const SceneEntity&) = delete;
  SceneEntity& operator=(const SceneEntity&) = delete;
  virtual ~SceneEntity();

  InstanceId Id() const { return identity_->Id; }

  /// Runs the disable and destroy handlers; after that nothing finds this entity and its handles test false. Its
  /// memory stays until the end of the frame (between frames: of the next one), so a handler may destroy its own
  /// object and go on using `this`. A second call does nothing.
  virtual void Destroy() = 0;

  /// The same, after a delay on the game clock.
  void DestroyAfter(TimeSpan delay);

 protected:
  /// Throws `InvalidOperationError` when there is no engine.
  SceneEntity();

  void ExpireHandles() { identity_->Entity = nullptr; }

 private:
  template <class T>
  friend class Handle;

  struct Identity {
    InstanceId Id;
    std::atomic<SceneEntity*> Entity;
  };

  std::shared_ptr<Identity> identity_;
};

/// A weak reference to a scene object, a component or an interface of a component. Any thread may copy, compare and
/// test it; only the main thread may follow it.
template <class T>
class ORVALIS_API Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : target_(target) {
    if (target) identity_ = EntityOf(*target).identity_;
  }
  Handle(T& target) : Handle(&target) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Handle(const Handle<U>& other) : identity_(other.identity_), target_(other.Get()) {}

  /// False when empty, and from the target's destruction on.
  explicit operator bool() const { return Entity() != nullptr; }

  /// Null when the handle tests false.
  T* Get() const { return *this ? target_ : nullptr; }
  SceneEntity* Entity() const { return identity_ ? identity_->Entity.load() : nullptr; }

  /// Both throw `MissingObjectError` when the handle tests false.
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!*this) throw MissingObjectError();
    return *target_;
  }

  /// Outlives the target. 0 for an empty handle.
  InstanceId Id() const { return identity_ ? identity_->Id : 0; }

  /// The same target as a `U`, which may be an interface. Empty if it is no `U` or is gone.
  template <class U>
  Handle<U> As() const {
    return dynamic_cast<U*>(Entity());
  }

  /// Handles compare by identity, which destruction does not change, so they can be keys.
  template <class U>
  bool operator==(const Handle<U>& other) const {
    return identity_ == other.identity_;
  }
  template <class U>
  std::strong_ordering operator<=>(const Handle<U>& other) const {
    return Id() <=> other.Id();
  }
  bool operator==(std::nullptr_t) const { return !*this; }

 private:
  template <class U>
  friend class Handle;

  static const SceneEntity& EntityOf(const T& target) {
    if constexpr (std::is_base_of_v<SceneEntity, T>) {
      return target;  // NOLINT(bugprone-return-const-ref-from-parameter): only ever what a pointer refers to
    } else {
      if (const auto* entity = dynamic_cast<const SceneEntity*>(&target)) return *entity;
      throw ArgumentError("A handle can refer only to a scene object or a component.");
    }
  }

  std::shared_ptr<const SceneEntity::Identity> identity_;
  T* target_ = nullptr;
};

template <class Reference>
struct OwnerTraits;

/// Lets a `Delegate` be bound to a handle, and fall silent when the target is destroyed:
/// `event += {Handle(this), &Dialog::Close};`
template <class T>
struct ORVALIS_API OwnerTraits<Handle<T>> {
  using Held = Handle<T>;
  static T* Lock(const Held& owner) { return owner.Get(); }
  static bool Same(const Held& a, const Held& b) { return a == b; }
};

}  // namespace Orvalis

template <class T>
struct std::hash<Orvalis::Handle<T>> {
  std::size_t operator()(const Orvalis::Handle<T>& handle) const noexcept {
    return std::hash<Orvalis::InstanceId>{}(handle.Id());
  }
};
