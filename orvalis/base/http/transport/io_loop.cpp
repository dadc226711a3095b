/*
 * Runs curl on one thread, which other threads reach only through a queue of commands. Post
 * appends to the queue under the mutex; Run takes the whole queue, lets Pools execute it, advances
 * the pools, then polls their sockets together with an eventfd. The flag sleeping_ decides whether
 * a post must raise that eventfd. Once the loop is closed, a Start is answered by closing its pipe
 * with a CancelledError.
 */
#include "orvalis/base/http/transport/io_loop.h"

#include <curl/curl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/http/errors.h"
#include "orvalis/base/http/transport/connection_pool.h"
#include "orvalis/base/scope_exit.h"

namespace Orvalis::http::transport {
namespace {

using Instant = ConnectionPool::Instant;

// A write to a connection that the server has closed must fail, not end the process. How the process handles the
// signal is the host's business, so it is only kept away from this thread.
void BlockBrokenPipeSignal() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

// The timeout for poll, where -1 means no limit. Rounding up keeps 0.3 ms from becoming 0, which
// would make the loop spin until the timer is due. A time gone by gives 0, and 90 s gives 60000,
// after which the loop goes round once more.
int MillisecondsUntil(Instant time) {
  if (time == Instant::max()) return -1;
  const auto rest = std::chrono::ceil<std::chrono::milliseconds>(time - Instant::clock::now());
  return static_cast<int>(std::clamp<std::int64_t>(rest.count(), 0, 60'000));
}

}  // namespace

/// What only the I/O thread touches.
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
    Wakeups wakeups;
    for (auto& [profile, pool] : pools_) pool.Advance(wakeups);
    WakeOnPool(std::move(wakeups));
    std::erase_if(pools_, [](const auto& entry) { return entry.first.expired(); });
  }

  /// Returns when a socket is ready, a timer of curl's is due or `wakeSignal` is raised; at once unless `maySleep`.
  void Poll(int wakeSignal, bool maySleep) {
    Instant wakeTime = Instant::max();
    polled_.assign({{.fd = wakeSignal, .events = POLLIN}});
    for (const auto& [profile, pool] : pools_) {
      std::ranges::copy(pool.Sockets(), std::back_inserter(polled_));
      wakeTime = std::min(wakeTime, pool.WakeTime());
    }
    if (poll(polled_.data(), polled_.size(), maySleep ? MillisecondsUntil(wakeTime) : 0) <= 0) return;

    // Reading resets the counter; left raised, it would end every later poll at once.
    if (eventfd_t count = 0; polled_.front().revents) eventfd_read(wakeSignal, &count);
    auto rest = std::span(polled_).subspan(1);
    // Walks the pools in the order in which their sockets were added: pools with 2 and 3 sockets
    // get entries 1 to 2 and 3 to 5. Neither the map nor a pool's number of sockets may change in
    // between.
    for (auto& [profile, pool] : pools_) {
      pool.NoteReady(rest.first(pool.Sockets().size()));
      rest = rest.subspan(pool.Sockets().size());
    }
  }

 private:
  // Keyed by ownership, so a key keeps its place after its profile has expired, and does not keep
  // the profile alive.
  std::map<std::weak_ptr<const Profile>, ConnectionPool, std::owner_less<>> pools_;
  std::vector<pollfd> polled_;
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

void IoLoop::Run(const std::stop_token& stop) {
  BlockBrokenPipeSignal();
  // The locals end in reverse order: the pools first, then the stop callback, and last this, which
  // refuses what is still queued.
  const ScopeExit close([this] { Close(); });
  const std::stop_callback wake(stop, [this] { Post({Action::Wake}); });
  Pools pools;
  std::vector<Command> commands;
  for (TakeCommands(commands); !stop.stop_requested(); TakeCommands(commands)) {
    for (const Command& command : commands) pools.Execute(command);
    commands.clear();
    pools.Advance();
    pools.Poll(wakeSignal_, PrepareToSleep());
  }
  // These were taken from the queue but not executed because of the stop, so Close would miss
  // them.
  std::ranges::for_each(commands, Refuse);
}

void IoLoop::TakeCommands(std::vector<Command>& commands) {
  const std::scoped_lock lock(mutex_);
  sleeping_ = false;
  // `commands` must be empty here, or its old entries would be queued again.
  commands.swap(commands_);
}

// Checks the queue and sets the flag under one lock: a command queued before makes Poll return at
// once, and one queued after raises the eventfd.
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
