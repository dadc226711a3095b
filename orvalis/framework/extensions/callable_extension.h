#pragma once

#include <any>
#include <functional>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"
#include "orvalis/framework/wait_for.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/scene/engine_event.h"

namespace brinnet {

/// Calls what may be missing.
class ORVALIS_API FuncOrActionOrEventExtension {
 public:
  /// The result, or `R()` without a function.
  template <class R>
    requires(!std::is_void_v<R>)
  static R InvokeGracefully(const std::function<R()>& function) {
    return function ? function() : R();
  }

  /// Whether there was an action to call. Arguments that the action cannot take, such as a list of them for the
  /// late-bound form below, leave this form out.
  template <class... Args, class... Given>
    requires(sizeof...(Args) == sizeof...(Given) && sizeof...(Args) <= 2 &&
             std::is_invocable_v<const std::function<void(Args...)>&, Given...>)
  static bool InvokeGracefully(const std::function<void(Args...)>& action, Given&&... arguments) {
    if (!action) return false;
    action(std::forward<Given>(arguments)...);
    return true;
  }

  /// Binds the arguments to the parameters at the time of the call. Throws `ArgumentError` for a wrong count or type.
  template <class R, class... Args>
  static bool InvokeGracefully(const std::function<R(Args...)>& callable, std::span<const std::any> arguments) {
    if (!callable) return false;
    if (arguments.size() != sizeof...(Args)) throw Orvalis::ArgumentError("The callable takes another count.");
    CallWith(callable, arguments, std::index_sequence_for<Args...>());
    return true;
  }

 private:
  template <class R, class... Args, std::size_t... Index>
  static void CallWith(const std::function<R(Args...)>& callable, std::span<const std::any> arguments,
                       std::index_sequence<Index...>) {
    const auto argument = [&]<class Arg>(std::size_t index) -> const std::remove_cvref_t<Arg>& {
      if (const auto* value = std::any_cast<std::remove_cvref_t<Arg>>(&arguments[index])) return *value;
      throw Orvalis::ArgumentError("An argument has another type than its parameter.");
    };
    callable(argument.template operator()<Args>(Index)...);
  }
};

/// The engine's call lists, and calls later on a component's routines.
class ORVALIS_API HostActionExtension {
 public:
  template <class... Args, class... Given>
    requires(sizeof...(Args) == sizeof...(Given))
  static bool InvokeGracefully(const Orvalis::EngineEvent<Args...>* action, Given&&... arguments) {
    if (!action) return false;
    action->Invoke(std::forward<Given>(arguments)...);
    return true;
  }

  /// Calls `action` once after `time` seconds of game time, on the next step of the host's routines at the soonest.
  /// The host's end or deactivation ends the wait without a call. `useCachedWaits` shares one wait per length.
  static Orvalis::RoutineHandle Invoke(Orvalis::Component& host, std::function<void()> action, float time,
                                       bool useCachedWaits = true) {
    return host.StartRoutine(InvokeImplementation(std::move(action), time, useCachedWaits));
  }
  template <class T>
  static Orvalis::RoutineHandle Invoke(Orvalis::Component& host, std::function<void(T)> action, T parameter, float time,
                                       bool useCachedWaits = true) {
    return host.StartRoutine(InvokeImplementation<T>(std::move(action), std::move(parameter), time, useCachedWaits));
  }
  /// Then again every `repeatRate` seconds, until stopped.
  static Orvalis::RoutineHandle InvokeRepeating(Orvalis::Component& host, std::function<void()> action, float time,
                                                float repeatRate, bool useCachedWaits = true) {
    return host.StartRoutine(InvokeRepeatingImplementation(std::move(action), time, repeatRate, useCachedWaits));
  }
  static void CancelInvoke(Orvalis::Component& /*host*/, const Orvalis::RoutineHandle& handle) { handle.Stop(); }

  static Orvalis::Routine InvokeImplementation(std::function<void()> action, float time, bool useCachedWaits) {
    co_await WaitOf(time, useCachedWaits);
    if (action) action();
  }
  template <class T>
  static Orvalis::Routine InvokeImplementation(std::function<void(T)> action, T parameter, float time,
                                               bool useCachedWaits) {
    co_await WaitOf(time, useCachedWaits);
    if (action) action(parameter);
  }
  static Orvalis::Routine InvokeRepeatingImplementation(std::function<void()> action, float time, float repeatRate,
                                                        bool useCachedWaits) {
    co_await WaitOf(time, useCachedWaits);
    while (true) {
      if (action) action();
      co_await WaitOf(repeatRate, useCachedWaits);
    }
  }

 private:
  static Orvalis::Wait WaitOf(float seconds, bool cached) {
    return cached ? WaitFor::Seconds(seconds) : Orvalis::Wait::Seconds(seconds);
  }
};

}  // namespace brinnet
