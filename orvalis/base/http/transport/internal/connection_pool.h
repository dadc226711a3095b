#pragma once

#include <poll.h>

#include <chrono>
#include <exception>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "orvalis/base/http/transport/internal/transfer.h"

namespace Orvalis::http::transport {

/// The connections and running transfers of one profile: a curl multi handle. The I/O loop drives it, on its own thread
/// or on a caller's, and never on two at once.
class ConnectionPool {
 public:
  using Instant = std::chrono::steady_clock::time_point;

  ConnectionPool();
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;
  /// Closes the pipes of what still runs. That happens only when the runtime ends, so nobody is woken.
  ~ConnectionPool();

  void Start(const std::shared_ptr<Transfer>& transfer);
  /// These two do nothing for a transfer that has ended.
  void Resume(Transfer& transfer);
  void Abort(Transfer& transfer, std::exception_ptr reason);

  /// Whether no transfer runs.
  bool IsIdle() const { return running_.empty(); }

  /// What to wait for before the next `Advance`.
  std::span<const pollfd> Sockets() const { return sockets_; }
  /// Whether `Sockets()` has changed since the last call.
  bool TakeSocketsChanged() { return std::exchange(socketsChanged_, false); }
  Instant WakeTime() const { return wakeTime_; }
  /// Takes what `poll` made of `Sockets()`.
  void NoteReady(std::span<const pollfd> polled);

  /// Does all the work that is possible now, and collects the readers that have something new.
  void Advance(Wakeups& wakeups);
  /// Takes the transfers that `Advance` found finished out of curl, which is best done after waking their readers.
  void ReleaseFinished();

 private:
  struct Running {
    std::shared_ptr<transport::Transfer> Transfer;
    EasyHandle Easy;  // Ends first, since it refers to the transfer.
  };

  void Watch(int socket, int interest);
  void CollectFinished();
  /// Takes a transfer whose pipe is closed out of curl.
  void Retire(Transfer& transfer, bool keepHandle);
  void Release(Running ended, bool keepHandle);

  void* multi_;
  std::unordered_map<const Transfer*, Running> running_;
  std::vector<std::shared_ptr<Transfer>> retired_;
  std::vector<std::pair<Running, bool>> finished_;  // With whether to keep the handle.
  std::vector<EasyHandle> idleHandles_;
  std::vector<pollfd> sockets_;
  std::vector<pollfd> ready_;
  bool socketsChanged_ = false;
  Instant wakeTime_ = Instant::max();
};

}  // namespace Orvalis::http::transport
