#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

namespace Orvalis::http::transport {

class Transfer;

/// The runtime's one loop that runs curl. Its members may be called from any thread, also after the runtime has ended.
///
/// The loop has a thread of its own, which waits for the sockets and curl's timers. A caller on the pool who finds that
/// thread asleep with nothing to do does the work of its call itself, so that a request goes out without waiting for
/// the thread to wake; else the call only queues a command. Either way, a call takes effect after those that returned
/// before it began.
class IoLoop {
 public:
  /// Starts the thread at first use.
  static std::shared_ptr<IoLoop> Current();

  IoLoop();
  ~IoLoop();

  void Start(std::shared_ptr<Transfer> transfer);
  /// Goes on with a transfer whose pipe was full.
  void Resume(std::shared_ptr<Transfer> transfer);
  /// Closes the transfer's connection, and its pipe with `reason`, unless it has ended.
  void Abort(std::shared_ptr<Transfer> transfer, std::exception_ptr reason);
  /// Closes the connections of the profiles that have ended.
  void CloseUnusedPools();

 private:
  class Pools;
  struct Slot;
  enum class Action { Start, Resume, Abort, Wake };
  struct Command {
    Action Kind;
    std::shared_ptr<Transfer> Target;
    std::exception_ptr Reason;
  };

  void Post(Command command);
  /// Carries out `command` on the calling thread if the loop's thread sleeps with nothing to do.
  bool TryDrive(const Command& command);
  void Run(const std::stop_token& stop);
  void TakeCommands(std::vector<Command>& commands);
  /// False if commands are waiting.
  bool PrepareToSleep();
  /// Cancels the transfers that have not started, and those that come later.
  void Close();
  static void Refuse(const Command& command);

  const int wakeSignal_;
  std::mutex driving_;  // Held by whoever drives curl. Guards what follows.
  Pools* pools_ = nullptr;
  std::chrono::steady_clock::time_point plannedWake_;
  std::mutex mutex_;  // Guards what follows.
  std::vector<Command> commands_;
  bool sleeping_ = false;
  bool closed_ = false;
};

}  // namespace Orvalis::http::transport
