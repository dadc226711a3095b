/*
 * Owns what asynchronous code shares: the clock, timers, thread pool, main queue, extra threads,
 * lazily filled slots, error sink and random generator. Pool jobs start by themselves, while
 * main-queue jobs wait until the main thread calls RunMainQueue. One mutex guards the lists, the
 * sink and the generator, and it is released before jobs, sinks or slot destructors run. The
 * destructor stops and joins the threads, then drops unfinished work and frees the slots, and only
 * at the end stops being the current runtime.
 */
#include "orvalis/base/async/runtime.h"

#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "orvalis/base/async/internal/this_thread.h"
#include "orvalis/base/async/internal/thread_pool.h"
#include "orvalis/base/async/internal/timer_queue.h"
#include "orvalis/base/async/pending.h"
#include "orvalis/base/error.h"
#include "orvalis/base/time/clock.h"
#include "orvalis/base/time/internal/current_time.h"
#include "orvalis/base/time/internal/time_zone.h"

namespace Orvalis {
namespace {

std::mt19937_64 Seeded(std::optional<std::uint64_t> seed) {
  if (seed) return std::mt19937_64(*seed);
  std::random_device device;
  std::seed_seq sequence{device(), device(), device(), device(), device(), device(), device(), device()};
  return std::mt19937_64(sequence);
}

void PrintError(const std::exception_ptr& error) { std::fprintf(stderr, "%s\n", Describe(error).c_str()); }

}  // namespace

struct Runtime::State {
  struct FilledSlot {
    SlotCell* Cell;
    void (*Destroy)(void*);
  };

  explicit State(RuntimeOptions options)
      : clock(options.Clock ? std::move(options.Clock) : SystemClock()),
        zone(options.Zone ? std::move(options.Zone) : SystemTimeZone()),
        random(Seeded(options.RandomSeed)) {}

  /// Empties a guarded list, so that its elements are run or destroyed outside the lock.
  template <class T>
  std::vector<T> Take(std::vector<T>& list) {
    const std::scoped_lock lock(mutex);
    return std::exchange(list, {});
  }

  const std::shared_ptr<Clock> clock;
  const std::shared_ptr<TimeZone> zone;
  // Built from `clock`, so it must stay declared after it.
  const std::shared_ptr<detail::TimerQueue> timers = std::make_shared<detail::TimerQueue>(clock);
  std::stop_source ending;
  detail::ThreadPool pool;

  std::mutex mutex;  // Guards what follows.
  std::vector<Job> mainQueue;
  std::vector<std::thread> threads;
  std::vector<FilledSlot> slots;
  std::function<void(const std::exception_ptr&)> errorSink;
  std::mt19937_64 random;
};

std::atomic<Runtime*> Runtime::current_ = nullptr;

Runtime::Runtime(RuntimeOptions options) : state_(std::make_unique<State>(std::move(options))) {
  // A refused runtime throws from its constructor, so its destructor does not run and the existing
  // one stays registered.
  if (Runtime* none = nullptr; !current_.compare_exchange_strong(none, this)) {
    throw InvalidOperationError("A Runtime exists already.");
  }
  detail::SetThreadRole(Context::Main);
  StartThread([timers = state_->timers](const std::stop_token& stop) { timers->Serve(stop); });
}

Runtime::~Runtime() {
  state_->pool.Close();
  // From here the timer thread leaves its loop, and `StartThread` and `RunMainQueue` return
  // without doing their work.
  state_->ending.request_stop();
  JoinThreads();
  DropUnfinishedWork();
  SetErrorSink(nullptr);
  // A destructor may post work or touch a slot that is gone already, so this goes on until nothing is left.
  while (FreeNewestSlot()) DropUnfinishedWork();
  detail::SetThreadRole(std::nullopt);
  current_ = nullptr;
}

void Runtime::JoinThreads() {
  state_->pool.Join();
  for (std::thread& thread : state_->Take(state_->threads)) thread.join();
}

void Runtime::DropUnfinishedWork() {
  // Destroying work may queue more. If a main-queue job's destructor posts to the pool, the first
  // pass reports true, the second drops the new job and the third finds nothing. `|=` does not
  // short-circuit, so each pass empties all four sources.
  for (bool dropped = true; dropped;) {
    dropped = detail::Pending::AbandonAll();
    dropped |= state_->timers->DropAll();
    dropped |= state_->pool.DropAll();
    dropped |= !state_->Take(state_->mainQueue).empty();
  }
}

bool Runtime::FreeNewestSlot() {
  std::unique_lock lock(state_->mutex);
  if (state_->slots.empty()) return false;
  const auto [cell, destroy] = state_->slots.back();
  state_->slots.pop_back();
  lock.unlock();
  // The cell is emptied first, so a destructor that fills this slot again gets a new value, whose
  // entry a later round frees.
  destroy(cell->Value.exchange(nullptr));
  return true;
}

void Runtime::ThrowNoRuntime() { throw InvalidOperationError("There is no Runtime. The host must create one first."); }

void* Runtime::Fill(SlotCell& cell, void* (*create)(), void (*destroy)(void*)) {
  const std::scoped_lock creating(cell.Creating);
  if (void* value = cell.Value.load()) return value;
  // Runs without the state's mutex, since it may fill other slots. Those are recorded before this
  // one and so are freed after it.
  void* value = create();
  const std::scoped_lock lock(state_->mutex);
  state_->slots.push_back({&cell, destroy});
  cell.Value = value;
  return value;
}

void Runtime::Post(Context context, Job job) {
  if (context == Context::Pool) return state_->pool.Post(std::move(job));
  const std::scoped_lock lock(state_->mutex);
  state_->mainQueue.push_back(std::move(job));
}

void Runtime::RunMainQueue() {
  if (!IsRunningOn(Context::Main)) throw InvalidOperationError("Only the main thread may run the main queue.");
  if (state_->ending.stop_requested()) return;
  // What these jobs post goes to a fresh list and waits for the next call.
  for (Job& job : state_->Take(state_->mainQueue)) detail::RunReporting(std::move(job));
}

void Runtime::StartThread(std::function<void(std::stop_token)> body) {
  const std::scoped_lock lock(state_->mutex);
  // Checked under the lock that `Take` needs, so a thread is either refused here or found by
  // `JoinThreads`.
  if (state_->ending.stop_requested()) return;
  // The job is made here, so that the new thread allocates nothing as it starts.
  state_->threads.emplace_back(detail::RunReporting, Job([body = std::move(body), stop = Ending()] { body(stop); }));
}

std::stop_token Runtime::Ending() const { return state_->ending.get_token(); }

void Runtime::ReportError(const std::exception_ptr& error) noexcept {
  try {
    std::unique_lock lock(state_->mutex);
    // Copied, so that the sink runs unlocked and may itself post work or replace the sink.
    const auto sink = state_->errorSink;
    lock.unlock();
    sink ? sink(error) : PrintError(error);
  } catch (...) {
    // Prints the error that was being reported, not the one that the sink threw.
    PrintError(error);
  }
}

void Runtime::SetErrorSink(std::function<void(const std::exception_ptr&)> sink) {
  const std::scoped_lock lock(state_->mutex);
  // The swap leaves the old sink in the parameter, which is destroyed after the lock is released.
  state_->errorSink.swap(sink);
}

const Clock& Runtime::GetClock() const { return *state_->clock; }
const TimeZone& Runtime::GetTimeZone() const { return *state_->zone; }

const Clock& CurrentClock() { return Runtime::Current().GetClock(); }
const TimeZone& CurrentTimeZone() { return Runtime::Current().GetTimeZone(); }

std::uint64_t Runtime::RandomBits() {
  const std::scoped_lock lock(state_->mutex);
  return state_->random();
}

std::uint64_t Runtime::RandomBelow(std::uint64_t bound) {
  if (bound == 0) throw ArgumentOutOfRangeError("No number lies below zero.");
  const std::scoped_lock lock(state_->mutex);
  // The upper end is inclusive: a bound of 6 gives 0 to 5.
  return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(state_->random);
}

const std::shared_ptr<detail::TimerQueue>& Runtime::Timers() const { return state_->timers; }
void Runtime::RunDueTimers() { state_->timers->FireDue(); }
std::optional<TimeSpan> Runtime::UntilNextTimer() const { return state_->timers->UntilNext(); }

bool Runtime::IsIdle(Context context) const {
  if (context == Context::Pool) return state_->pool.IsIdle();
  const std::scoped_lock lock(state_->mutex);
  // `RunMainQueue` empties the queue before it runs the jobs, so this can be true while they are
  // still running. The pool, in contrast, counts its running jobs.
  return state_->mainQueue.empty();
}

}  // namespace Orvalis
