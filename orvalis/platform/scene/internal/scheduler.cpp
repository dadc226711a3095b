#include "orvalis/platform/scene/internal/scheduler.h"

#include "orvalis/base/async/runtime.h"

namespace Orvalis {

bool RoutineHandle::IsRunning() const {
  const auto run = run_.lock();
  return run && !run->Ended;
}

void RoutineHandle::Stop() const {
  if (const auto run = run_.lock()) run->End();
}

namespace internal {
namespace {

Routine DelayedCall(TimeSpan delay, std::function<void()> action) {
  co_await Wait{Wait::Kind::GameTime, delay};
  if (action) action();
}

}  // namespace

void RoutineRun::End() {
  Ended = true;
  // The routine's locals may stop it again as they are destroyed, so the body leaves the run first.
  if (!Executing) std::exchange(Body, std::nullopt);
}

RoutineHandle Scheduler::Start(Routine routine, InstanceId host) {
  return Launch({.Body = std::move(routine), .Host = host});
}

RoutineHandle Scheduler::CallLater(TimeSpan delay, std::function<void()> action, InstanceId host) {
  return Launch({.Body = DelayedCall(delay, std::move(action)), .Host = host, .IsDelayedCall = true});
}

RoutineHandle Scheduler::Launch(RoutineRun launched) {
  RoutineHandle handle;
  if (closed_ || !launched.Body->frame_) return handle;
  const auto run = runs_.emplace_back(std::make_shared<RoutineRun>(std::move(launched)));
  handle.run_ = run;
  Resume(*run);
  return handle;
}

// These loops go by index because the code that they run may start more routines.

void Scheduler::Stop(InstanceId host, Which which) {
  for (std::size_t i = 0, count = runs_.size(); i < count; ++i) {
    RoutineRun& run = *runs_[i];
    if (run.Host == host && (!run.IsDelayedCall || which == Which::RoutinesAndDelayedCalls)) run.End();
  }
}

void Scheduler::Run(Phase phase) {
  for (std::size_t i = 0, count = runs_.size(); i < count; ++i) {
    if (IsDue(*runs_[i], phase)) Resume(*runs_[i]);
  }
  if (phase == Phase::EndOfFrame) std::erase_if(runs_, [](const auto& run) { return run->Ended; });
}

void Scheduler::Close() {
  closed_ = true;
  for (const auto& run : runs_) run->End();
}

bool Scheduler::IsDue(const RoutineRun& run, Phase phase) const {
  if (run.Ended) return false;
  if (run.WaitsFor == Wait::Kind::FixedStep) return phase == Phase::FixedStep;
  if (run.WaitsFor == Wait::Kind::EndOfFrame) return phase == Phase::EndOfFrame;
  return phase == Phase::Update && time_.FrameCount() > run.SinceFrame && Now(run.WaitsFor) - run.Since >= run.Length;
}

TimeSpan Scheduler::Now(Wait::Kind clock) const {
  return clock == Wait::Kind::GameTime ? time_.Elapsed() : time_.UnscaledElapsed();
}

void Scheduler::Resume(RoutineRun& run) {
  run.Executing = true;
  const std::optional<Wait> wait = Advance(*run.Body, run);
  run.Executing = false;

  if (wait && !run.Ended) {
    run.WaitsFor = wait->For;
    run.Length = wait->Length;
    run.Since = Now(wait->For);
    run.SinceFrame = time_.FrameCount();
    return;
  }
  const std::exception_ptr failure = run.Body->frame_.promise().failure_;
  run.End();
  if (failure) Runtime::Current().ReportError(failure);
}

/// Runs `routine`, innermost part first, to its next wait. Gives none when it has ended or the run was stopped.
std::optional<Wait> Scheduler::Advance(Routine& routine, const RoutineRun& run) {
  Routine::promise_type& promise = routine.frame_.promise();
  do {
    if (promise.nested_.frame_) {
      if (const auto wait = Advance(promise.nested_, run)) return wait;
    }
    if (run.Ended) {
      // Nobody is left to catch what the awaited routine threw.
      if (promise.nested_.frame_) promise.failure_ = promise.nested_.frame_.promise().failure_;
      return std::nullopt;
    }
    routine.frame_.resume();
    if (routine.frame_.done()) return std::nullopt;
  } while (promise.nested_.frame_);
  return promise.wait_;
}

}  // namespace internal
}  // namespace Orvalis
