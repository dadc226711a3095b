#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "orvalis/base/api.h"

namespace Orvalis {

/// How a delegate holds the object it is bound to. Specialise it for another kind of reference:
///
///   using Held = ...;                               // what is kept: the reference, or another kind made from it
///   static auto Lock(const Held&);                  // something like a pointer, false once the object is gone
///   static bool Same(const Held&, const Held&);
template <class Reference>
struct OwnerTraits;

/// A bare pointer is trusted: remove the handler before the object ends.
template <class T>
struct ORVALIS_API OwnerTraits<T*> {
  using Held = T*;
  static T* Lock(T* owner) { return owner; }
  static bool Same(T* a, T* b) { return a == b; }
};

template <class T>
struct ORVALIS_API OwnerTraits<std::weak_ptr<T>> {
  using Held = std::weak_ptr<T>;
  static std::shared_ptr<T> Lock(const Held& owner) { return owner.lock(); }
  static bool Same(const Held& a, const Held& b) { return !a.owner_before(b) && !b.owner_before(a); }
};

/// A shared object is held weakly too.
template <class T>
struct ORVALIS_API OwnerTraits<std::shared_ptr<T>> : OwnerTraits<std::weak_ptr<T>> {};

namespace detail {

/// Handlers get objects by reference, so that a raise copies nothing.
template <class T>
using Passed = std::conditional_t<std::is_reference_v<T> || std::is_scalar_v<T>, T, const T&>;

struct ORVALIS_API Callee {
  virtual ~Callee() = default;
  virtual const void* Kind() const = 0;
  virtual bool EqualsOneOfItsKind(const Callee& other) const = 0;
  virtual bool IsExpired() const = 0;
};

/// A delegate without its signature.
struct ORVALIS_API AnyDelegate {
  friend bool operator==(const AnyDelegate& a, const AnyDelegate& b) {
    return a.Target == b.Target ||
           (a.Target && b.Target && a.Target->Kind() == b.Target->Kind() && a.Target->EqualsOneOfItsKind(*b.Target));
  }

  std::shared_ptr<Callee> Target;
  void (*Invoke)() = nullptr;
};

template <class F>
bool SameFunction(const F& a, const F& b) {
  if constexpr (std::is_empty_v<F>) {
    return true;
  } else if constexpr (std::equality_comparable<F>) {
    return a == b;
  } else {
    return false;
  }
}

template <class Reference, class F>
struct ORVALIS_API BoundFunction {
  using Traits = OwnerTraits<Reference>;

  bool operator==(const BoundFunction& other) const {
    return Traits::Same(owner, other.owner) && SameFunction(function, other.function);
  }

  typename Traits::Held owner;
  F function;
};

template <class F>
inline constexpr bool kIsBound = false;
template <class Reference, class F>
inline constexpr bool kIsBound<BoundFunction<Reference, F>> = true;

template <class F>
struct ORVALIS_API CalleeOf final : Callee {
  explicit CalleeOf(F&& source) : callable(std::move(source)) {}

  const void* Kind() const override { return &kind; }
  bool EqualsOneOfItsKind(const Callee& other) const override {
    return SameFunction(callable, static_cast<const CalleeOf&>(other).callable);
  }
  bool IsExpired() const override {
    if constexpr (kIsBound<F>) return !F::Traits::Lock(callable.owner);
    return false;
  }

  template <class R, class... Args>
  static R Invoke(Callee& self, Args... args) {
    F& callable = static_cast<CalleeOf&>(self).callable;
    if constexpr (!kIsBound<F>) {
      return static_cast<R>(callable(args...));
    } else if (const auto owner = F::Traits::Lock(callable.owner); !owner) {
      return R();
    } else if constexpr (std::is_member_function_pointer_v<decltype(callable.function)>) {
      return static_cast<R>(((*owner).*callable.function)(args...));
    } else {
      return static_cast<R>(callable.function(args...));
    }
  }

  static inline char kind = 0;
  F callable;
};

}  // namespace detail

template <class Signature = void()>
class Delegate;
/// Which threads may use an event: any at once, or one alone, which makes raising it cheaper.
enum class ORVALIS_API Threads { Any, One };

template <class Signature = void(), Threads = Threads::Any>
class Event;

/// A handler that can be compared, and so be removed from an `Event` again.
///
/// Two delegates are equal when they name the same function, or the same method of the same owner. A lambda with
/// captures is equal only to copies of its own delegate: keep that delegate to remove it later.
template <class R, class... Args>
class ORVALIS_API Delegate<R(Args...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  /// An empty `std::function` or a null function pointer gives an empty delegate.
  template <class F>
    requires(!std::same_as<F, Delegate> && std::is_invocable_r_v<R, F&, detail::Passed<Args>&...>)
  Delegate(F function) {
    if constexpr (!std::is_empty_v<F> && std::is_constructible_v<bool, F&>) {
      if (!function) return;
    }
    Hold(std::move(function));
  }

  /// A method of `owner`, or any function that is to run only while `owner` lives. Once it is gone, a call does nothing
  /// and returns `R()`.
  template <class Reference, class F>
    requires requires { typename OwnerTraits<Reference>::Held; }
  Delegate(const Reference& owner, F function) {
    Hold(detail::BoundFunction<typename OwnerTraits<Reference>::Held, F>{owner, std::move(function)});
  }

  explicit operator bool() const { return any_.Target != nullptr; }
  bool operator==(const Delegate&) const = default;

  /// The handler may destroy this delegate while it runs. Throws `std::bad_function_call` when empty.
  R operator()(detail::Passed<Args>... args) const {
    if (!*this) throw std::bad_function_call();
    return Call(detail::AnyDelegate(any_), args...);
  }

 private:
  template <class, Threads>
  friend class Event;
  using Invoker = R (*)(detail::Callee&, detail::Passed<Args>...);

  template <class F>
  void Hold(F callable) {
    const Invoker invoke = &detail::CalleeOf<F>::template Invoke<R, detail::Passed<Args>...>;
    any_ = {std::make_shared<detail::CalleeOf<F>>(std::move(callable)), reinterpret_cast<void (*)()>(invoke)};
  }

  static R Call(const detail::AnyDelegate& any, detail::Passed<Args>... args) {
    return reinterpret_cast<Invoker>(any.Invoke)(*any.Target, args...);
  }

  detail::AnyDelegate any_;
};

}  // namespace Orvalis
