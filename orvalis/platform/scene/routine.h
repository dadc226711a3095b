#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/time/time_span.h"

namespace Orvalis {

namespace internal {
struct RoutineRun;
class Scheduler;
}  // namespace internal

/// What a routine waits for. A plain value that can be kept and shared: the deadline is set at each `co_await`.
struct ORVALIS_API Wait {
  enum class Kind { GameTime, RealTime, FixedStep, EndOfFrame };

  /// Until the next frame's updates have run.
  static constexpr Wait NextFrame() { return {Kind::RealTime}; }
  /// Until the components have had the next fixed step.
  static constexpr Wait FixedStep() { return {Kind::FixedStep}; }
  /// Until late updates and layout are done: in this frame if that is still to come, else in the next.
  static constexpr Wait EndOfFrame() { return {Kind::EndOfFrame}; }
  /// Until so much scaled time has passed, and at least until the next frame.
  static constexpr Wait Seconds(double seconds) { return {Kind::GameTime, TimeSpan::FromSeconds(seconds)}; }
  /// The same whatever the time scale is.
  static constexpr Wait RealSeconds(double seconds) { return {Kind::RealTime, TimeSpan::FromSeconds(seconds)}; }

  Kind For = Kind::RealTime;
  TimeSpan Length;
};

/// A coroutine that the engine advances on the main thread. It does nothing until `StartRoutine` takes it or another
/// routine awaits it, and it can await only a `Wait` or a routine:
///
///     Routine Toast::Show(float seconds) {
///       co_await SlideIn();
///       co_await Wait::RealSeconds(seconds);
///       Object().Destroy();
///     }
///
/// It never resumes after its host's end, so it may use the host's `this`; everything else it takes by value (a
/// lambda's captures do not last). A failure passes to the awaiting routine, and from the outermost to the log.
class [[nodiscard]] ORVALIS_API Routine {
 public:
  class promise_type;

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(frame_, other.frame_);
    return *this;
  }
  ~Routine() {
    if (frame_) frame_.destroy();
  }

 private:
  friend class internal::Scheduler;
  using Frame = std::coroutine_handle<promise_type>;

  explicit Routine(Frame frame) : frame_(frame) {}

  Frame frame_;
};

/// Only records why the coroutine stopped; the scheduler acts on it.
class Routine::promise_type {
 public:
  Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { failure_ = std::current_exception(); }

  std::suspend_always await_transform(Wait wait) {
    wait_ = wait;
    return {};
  }

  auto await_transform(Routine nested) {
    struct Awaiter : std::suspend_always {
      promise_type& Outer;
      void await_resume() const {
        const Routine ended = std::move(Outer.nested_);
        if (ended.frame_ && ended.frame_.promise().failure_) std::rethrow_exception(ended.frame_.promise().failure_);
      }
    };
    nested_ = std::move(nested);
    return Awaiter{{}, *this};
  }

 private:
  friend class internal::Scheduler;

  Wait wait_;
  Routine nested_{Frame()};
  std::exception_ptr failure_;
};

/// Refers to a started routine or a delayed call. Dropping it stops nothing. Main thread only.
class ORVALIS_API RoutineHandle {
 public:
  RoutineHandle() = default;

  /// False when empty, and once the routine has ended or was stopped.
  bool IsRunning() const;

  /// Ends the routine with those it awaits. A routine that stops itself runs on to its next wait.
  void Stop() const;

 private:
  friend class internal::Scheduler;

  std::weak_ptr<internal::RoutineRun> run_;
};

}  // namespace Orvalis
