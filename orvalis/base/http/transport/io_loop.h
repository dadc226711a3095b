#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

namespace Orvalis::http::transport {

class Transfer;

/// The runtime's one thread that runs curl. Its members only queue a command, so any thread may call them, also after
/// the runtime has ended.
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
  void Run(const std::stop_token& stop);
  void TakeCommands(std::vector<Command>& commands);
  /// False if commands are waiting.
  bool PrepareToSleep();
  /// Cancels the transfers that have not started, and those that come later.
  void Close();
  static void Refuse(const Command& command);

  const int wakeSignal_;
  std::mutex mutex_;  // Guards what follows.
  std::vector<Command> commands_;
  bool sleeping_ = false;
  bool closed_ = false;
};

}  // namespace Orvalis::http::transport
