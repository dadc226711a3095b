#include "orvalis/base/http/transport/internal/io_loop.h"

#include <curl/curl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <span>
#include <utility>

#include "orvalis/base/async/context.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/http/errors.h"
#include "orvalis/base/http/transport/internal/connection_pool.h"
#include "orvalis/base/scope_exit.h"

namespace Orvalis::http::transport {
namespace {

using Instant = ConnectionPool::Instant;

// Whether the calling thread drives curl now, and so must not try to start driving it.
thread_local bool drivingHere = false;

// A write to a connection that the server has closed must fail, not end the process. curl's own writes ask for no
// signal, and this keeps one away from the thread should anything else write. How the process handles the signal is
// the host's business, so it is only kept away from this thread.
void BlockBrokenPipeSignal() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

int MillisecondsUntil(Instant time) {
  if (time == Instant::max()) return -1;
  const auto rest = std::chrono::ceil<std::chrono::milliseconds>(time - Instant::clock::now());
  return static_cast<int>(std::clamp<std::int64_t>(rest.count(), 0, 60'000));
}

}  // namespace

/// What only the driving thread touches, apart from `Wait`.
class IoLoop::Pools {
 public:
  void Execute(const Command& command) {
    if (command.Kind == Action::Wake) return;
    ConnectionPool& pool = pools_[command.Target->GetProfile()];
    if (command.Kind == Action::Start) pool.Start(command.Target);
    if (command.Kind == Action::Resume) pool.Resume(*command.Target);
    if (command.Kind == Action::Abort) pool.Abort(*command.Target, command.Reason);
  }

  void Advance() {
    for (auto& [profile, pool] : pools_) pool.Advance(wakeups_);
    WakeOnPool(wakeups_);
    for (auto& [profile, pool] : pools_) pool.ReleaseFinished();
  }

  void CloseUnused() {
    std::erase_if(pools_, [](const auto& entry) { return entry.first.expired(); });
  }

  bool AreIdle() const {
    return std::ranges::all_of(pools_, [](const auto& entry) { return entry.second.IsIdle(); });
  }

  Instant WakeTime() const {
    Instant wakeTime = Instant::max();
    for (const auto& [profile, pool] : pools_) wakeTime = std::min(wakeTime, pool.WakeTime());
    return wakeTime;
  }

  /// Whether a pool has changed its sockets since the last `PrepareToWait`.
  bool SocketsChanged() {
    bool changed = false;
    for (auto& [profile, pool] : pools_) changed |= pool.TakeSocketsChanged();
    return changed;
  }

  /// Takes the sockets that `Wait` is to watch, besides `wakeSignal`.
  void PrepareToWait(int wakeSignal) {
    SocketsChanged();
    polled_.assign({{.fd = wakeSignal, .events = POLLIN}});
    watchers_.clear();
    for (auto& [profile, pool] : pools_) {
      std::ranges::copy(pool.Sockets(), std::back_inserter(polled_));
      watchers_.push_back({&pool, pool.Sockets().size()});
    }
  }

  /// Returns when a socket is ready, `wakeSignal` is raised or `milliseconds` have passed. Another thread may drive
  /// meanwhile, since this touches nothing else.
  void Wait(int milliseconds) {
    if (poll(polled_.data(), polled_.size(), milliseconds) <= 0) {
      for (pollfd& socket : polled_) socket.revents = 0;
      return;
    }
    if (eventfd_t count = 0; polled_.front().revents) eventfd_read(polled_.front().fd, &count);
  }

  /// Takes what `Wait` found. No pool has closed since `PrepareToWait`.
  void NoteReady() {
    auto rest = std::span(polled_).subspan(1);
    for (const auto& [pool, count] : watchers_) {
      pool->NoteReady(rest.first(count));
      rest = rest.subspan(count);
    }
  }

 private:
  std::map<std::weak_ptr<const Profile>, ConnectionPool, std::owner_less<>> pools_;
  Wakeups wakeups_;
  std::vector<pollfd> polled_;
  std::vector<std::pair<ConnectionPool*, std::size_t>> watchers_;
};

struct IoLoop::Slot {
  Slot() {
    Runtime::Current().StartThread([loop = Loop](const std::stop_token& stop) { loop->Run(stop); });
  }
  ~Slot() { Loop->Close(); }  // A runtime that is already ending starts no thread.

  const std::shared_ptr<IoLoop> Loop = std::make_shared<IoLoop>();
};

std::shared_ptr<IoLoop> IoLoop::Current() { return Runtime::Current().Slot<Slot>().Loop; }

IoLoop::IoLoop() : wakeSignal_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  // Never undone: the host may use curl too, and a look-up that was given up may still be running.
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (wakeSignal_ < 0 || initialised != CURLE_OK) throw RequestError("The HTTP transport could not be started.");
}

IoLoop::~IoLoop() { close(wakeSignal_); }

void IoLoop::Start(std::shared_ptr<Transfer> transfer) { Post({Action::Start, std::move(transfer)}); }
void IoLoop::Resume(std::shared_ptr<Transfer> transfer) { Post({Action::Resume, std::move(transfer)}); }
void IoLoop::CloseUnusedPools() { Post({Action::Wake}); }

void IoLoop::Abort(std::shared_ptr<Transfer> transfer, std::exception_ptr reason) {
  Post({Action::Abort, std::move(transfer), std::move(reason)});
}

void IoLoop::Post(Command command) {
  if (TryDrive(command)) return;
  std::unique_lock lock(mutex_);
  if (closed_) {
    lock.unlock();
    return Refuse(command);
  }
  commands_.push_back(std::move(command));
  const bool mustWake = std::exchange(sleeping_, false);
  lock.unlock();
  if (mustWake) eventfd_write(wakeSignal_, 1);
}

// Waking the loop's thread would cost a request about as much time as the rest of its way out. That is worth saving
// when the thread has nothing to do. While transfers run it wakes for their sockets soon anyway, and if callers drove
// as well, each would wait for the others. Only the pool drives: a new connection can mean reading the trust roots,
// which the main thread must not wait for. Stopping the loop is left to its thread, as are the commands of a thread
// that drives already, such as a profile that ends with a transfer.
bool IoLoop::TryDrive(const Command& command) {
  if (drivingHere || command.Kind == Action::Wake || !IsRunningOn(Context::Pool)) return false;
  const std::unique_lock drive(driving_, std::try_to_lock);
  if (!drive || !pools_ || !pools_->AreIdle()) return false;
  {
    // A sleeping thread has no command left, so this one keeps its place in the order.
    const std::scoped_lock lock(mutex_);
    if (closed_ || !sleeping_) return false;
  }

  drivingHere = true;
  const ScopeExit done([] { drivingHere = false; });
  pools_->Execute(command);
  pools_->Advance();
  // The sleeping thread must hear of sockets that it does not watch, and of a timer of curl's that is due before it
  // means to wake.
  if (pools_->SocketsChanged() || pools_->WakeTime() < plannedWake_) {
    plannedWake_ = Instant::min();
    eventfd_write(wakeSignal_, 1);
  }
  return true;
}

void IoLoop::Run(const std::stop_token& stop) {
  BlockBrokenPipeSignal();
  drivingHere = true;
  const ScopeExit close([this] { Close(); });
  const std::stop_callback wake(stop, [this] { Post({Action::Wake}); });
  Pools pools;
  std::unique_lock drive(driving_);
  const ScopeExit unpublish([&] {
    if (!drive) drive.lock();
    pools_ = nullptr;
  });
  pools_ = &pools;

  std::vector<Command> commands;
  for (TakeCommands(commands); !stop.stop_requested(); TakeCommands(commands)) {
    for (const Command& command : commands) pools.Execute(command);
    commands.clear();
    pools.Advance();
    pools.CloseUnused();

    const bool maySleep = PrepareToSleep();
    plannedWake_ = maySleep ? pools.WakeTime() : Instant::min();
    const int milliseconds = maySleep ? MillisecondsUntil(plannedWake_) : 0;
    pools.PrepareToWait(wakeSignal_);
    drive.unlock();
    pools.Wait(milliseconds);
    drive.lock();
    pools.NoteReady();
  }
  std::ranges::for_each(commands, Refuse);
}

void IoLoop::TakeCommands(std::vector<Command>& commands) {
  const std::scoped_lock lock(mutex_);
  sleeping_ = false;
  commands.swap(commands_);
}

bool IoLoop::PrepareToSleep() {
  const std::scoped_lock lock(mutex_);
  return sleeping_ = commands_.empty();
}

void IoLoop::Close() {
  std::unique_lock lock(mutex_);
  closed_ = true;
  const auto late = std::exchange(commands_, {});
  lock.unlock();
  std::ranges::for_each(late, Refuse);
}

void IoLoop::Refuse(const Command& command) {
  if (command.Kind == Action::Start) command.Target->Pipe().Close(std::make_exception_ptr(CancelledError()));
}

}  // namespace Orvalis::http::transport
