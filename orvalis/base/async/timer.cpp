#include "orvalis/base/async/timer.h"

#include "orvalis/base/async/internal/timer_queue.h"
#include "orvalis/base/async/runtime.h"

namespace Orvalis {

using detail::TimerQueue;

struct Timer::State : std::enable_shared_from_this<State> {
  void Arm(TimeSpan delay) {
    const std::scoped_lock lock(mutex);
    if (!cancelled) key = queue->Add(delay, [self = shared_from_this()] { self->Fire(); });
  }

  void Fire() {
    if (period > TimeSpan()) Arm(period);
    Runtime::Current().Post(context, [self = shared_from_this()] {
      if (!self->cancelled) self->action();
    });
  }

  const std::shared_ptr<TimerQueue> queue = TimerQueue::Current();
  Context context{};
  std::function<void()> action;
  TimeSpan period;
  std::atomic<bool> cancelled = false;
  std::mutex mutex;
  TimerQueue::Key key;
};

Timer::Timer(TimeSpan delay, Context context, std::function<void()> action, TimeSpan period)
    : state_(std::make_shared<State>()) {
  state_->context = context;
  state_->action = std::move(action);
  state_->period = period;
  state_->Arm(delay);
}

Timer& Timer::operator=(Timer&& other) noexcept {
  auto next = std::move(other.state_);
  Cancel();
  state_ = std::move(next);
  return *this;
}

void Timer::Cancel() {
  const auto state = std::move(state_);
  if (!state) return;
  const std::scoped_lock lock(state->mutex);
  state->cancelled = true;
  state->queue->Remove(state->key);
}

Task<> Delay(TimeSpan delay, std::stop_token stop) {
  struct Waiting {
    CompletionSource<> Source;
    std::optional<std::stop_callback<Job>> OnStop;
  };
  if (stop.stop_requested()) return Task<>::Failed(std::make_exception_ptr(CancelledError()));

  // The queued job owns the wait, so whoever takes it out of the queue, the clock or the token, decides the outcome.
  const auto waiting = std::make_shared<Waiting>();
  TimerQueue& queue = *TimerQueue::Current();
  const auto key = queue.Add(delay, [waiting] { waiting->Source.SetResult(); });
  waiting->OnStop.emplace(std::move(stop), [&queue, key, &source = waiting->Source] {
    if (const Job owner = queue.Remove(key)) source.SetCancelled();
  });
  return waiting->Source.GetTask();
}

}  // namespace Orvalis
