#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "orvalis/platform/scene/game_time.h"
#include "orvalis/platform/scene/handle.h"
#include "orvalis/platform/scene/routine.h"

namespace Orvalis::internal {

/// One started routine.
struct RoutineRun {
  std::optional<Routine> Body;
  InstanceId Host = 0;
  bool IsDelayedCall = false;

  Wait::Kind WaitsFor = Wait::Kind::RealTime;
  TimeSpan Since;
  TimeSpan Length;
  std::int64_t SinceFrame = 0;

  bool Executing = false;
  bool Ended = false;

  void End();
};

/// Keeps the started routines and resumes each when its wait is over.
class Scheduler {
 public:
  enum class Phase { FixedStep, Update, EndOfFrame };
  enum class Which { Routines, RoutinesAndDelayedCalls };

  explicit Scheduler(const GameTime& time) : time_(time) {}

  /// `host` is 0 for work that belongs to the engine itself.
  RoutineHandle Start(Routine routine, InstanceId host);
  RoutineHandle CallLater(TimeSpan delay, std::function<void()> action, InstanceId host);
  void Stop(InstanceId host, Which which);

  /// Resumes what is due, in the order of starting.
  void Run(Phase phase);

  /// Stops everything and refuses further work.
  void Close();

 private:
  RoutineHandle Launch(RoutineRun launched);
  bool IsDue(const RoutineRun& run, Phase phase) const;
  TimeSpan Now(Wait::Kind clock) const;
  void Resume(RoutineRun& run);
  static std::optional<Wait> Advance(Routine& routine, const RoutineRun& run);

  const GameTime& time_;
  std::vector<std::shared_ptr<RoutineRun>> runs_;
  bool closed_ = false;
};

}  // namespace Orvalis::internal
