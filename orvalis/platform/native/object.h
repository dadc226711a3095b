#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/native/value.h"

/// The host platform's native layer, reached by the names of classes, methods and fields. The main thread may use it at
/// any time, other threads inside an `AttachScope`. What goes wrong on the other side arrives as `Failure`. A host
/// without a native layer has no activity and no classes.
namespace Orvalis::native {

class Class;
class Host;
class Object;

using Value = BasicValue<Object>;
using Method = BasicMethod<Object>;

/// The native layer's own name for one reference to an object or a class.
enum class ORVALIS_API Ref : std::uintptr_t { Null = 0 };

/// A native object, or none. Copies share one reference, which is released with the last of them, on whatever thread
/// that ends. Using an empty one throws `Failure`.
class ORVALIS_API Object {
 public:
  Object() = default;

  /// For the host: takes over a reference of its own.
  Object(std::weak_ptr<Host> host, Ref ref);

  explicit operator bool() const { return reference_ != nullptr; }

  /// Whether both share one reference. Two references may still lead to the same native object.
  bool operator==(const Object&) const = default;

  /// Valid for as long as this or a copy lives. `Ref::Null` when empty.
  Ref Raw() const;

  Class GetClass() const;

  /// `R` is what `Value::As` offers: `activity.Call<bool>("callIsAdReady", id, type)`.
  template <class R = void, class... Args>
  R Call(std::string_view method, const Args&... args) const;
  template <class R = void, class... Args>
  R CallStatic(std::string_view method, const Args&... args) const;

  template <class T>
  T Get(std::string_view field) const;
  void Set(std::string_view field, const Value& value) const;

  /// `Call` for arguments that are counted at run time.
  Value Invoke(std::string_view method, std::span<const Value> args) const;

 private:
  friend class Class;
  struct Reference;

  std::shared_ptr<Host> HostFor(std::string_view use) const;
  Value Read(std::string_view field) const;

  std::shared_ptr<const Reference> reference_;
};

/// A native class, or none. It is held and released like an `Object`.
class ORVALIS_API Class {
 public:
  Class() = default;

  /// Empty if there is no class of that full name, though a native layer may also throw `Failure` for that.
  static Class Find(std::string_view name);

  /// The same, but a missing class always throws.
  static Class Require(std::string_view name);

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Ref Raw() const { return handle_.Raw(); }

  template <class... Args>
  Object New(const Args&... args) const {
    return Construct(std::array<Value, sizeof...(Args)>{Value(args)...});
  }

  template <class R = void, class... Args>
  R CallStatic(std::string_view method, const Args&... args) const {
    return handle_.Call<R>(method, args...);
  }

  template <class T>
  T GetStatic(std::string_view field) const {
    return handle_.Get<T>(field);
  }
  void SetStatic(std::string_view field, const Value& value) const { handle_.Set(field, value); }

 private:
  friend class Object;

  explicit Class(Object handle) : handle_(std::move(handle)) {}
  Object Construct(std::span<const Value> args) const;

  Object handle_;
};

/// The host's activity; empty if there is none.
ORVALIS_API Object CurrentActivity();

/// Makes a native object that implements the named interface with `methods`. They run on native threads, which need no
/// attaching, for as long as the native side keeps the object, so they must own what they use. What they throw is
/// logged, and the caller gets null.
ORVALIS_API Object MakeProxy(std::string_view interfaceName, std::vector<Method> methods);

template <class R, class... Args>
R Object::Call(std::string_view method, const Args&... args) const {
  return Invoke(method, std::array<Value, sizeof...(Args)>{Value(args)...}).template As<R>();
}

template <class R, class... Args>
R Object::CallStatic(std::string_view method, const Args&... args) const {
  return GetClass().CallStatic<R>(method, args...);
}

template <class T>
T Object::Get(std::string_view field) const {
  return Read(field).As<T>();
}

}  // namespace Orvalis::native
