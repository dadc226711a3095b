#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Orvalis::sandbox {

/// The line that orvalis-sandbox prints once it serves, followed by the path of its settings file.
inline constexpr std::string_view kReadyLine = "orvalis-sandbox: ready, settings in ";

/// orvalis-sandbox, or another program, run as a child process. What it prints on either stream comes through one
/// pipe, which a thread of this object drains all the while, so a child that prints much never blocks. Ending this
/// object kills and reaps a child that still runs. Call it from one thread at a time.
///
///     sandbox::SandboxProcess backend(program, {"--data", folder});
///     const auto connection = sandbox::ConnectionSettings::Read(backend.WaitUntilReady());
///     ...
///     backend.StopCleanly();
class SandboxProcess {
 public:
  using Patience = std::chrono::milliseconds;
  static constexpr Patience kPatience = std::chrono::minutes(1);

  /// Starts `program` with `arguments` and nothing on its standard input. Throws `Error` if it cannot be started, as
  /// when there is no such program.
  SandboxProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
  SandboxProcess(const SandboxProcess&) = delete;
  SandboxProcess& operator=(const SandboxProcess&) = delete;
  ~SandboxProcess();

  /// The first line from here on for which `matches` holds. Throws `Error`, with all that the child printed, if it
  /// closes its output first or `patience` passes.
  std::string WaitForLine(const std::function<bool(const std::string&)>& matches, Patience patience = kPatience);
  /// The settings file that the ready line names. Throws as `WaitForLine` does.
  std::filesystem::path WaitUntilReady(Patience patience = kPatience);

  /// Sends `signal`, and kills the child if it has not ended within `patience`. Gives its exit status, or 128 and the
  /// signal that ended it. Once that is known, a call gives it again and sends nothing.
  int Stop(int signal = SIGTERM, Patience patience = kPatience);
  /// As `Stop` with SIGTERM, but throws `Error`, with what the child printed, unless it ended with status 0.
  void StopCleanly(Patience patience = kPatience);

  /// All that it printed so far.
  std::string Output() const;

 private:
  void Drain(const std::stop_token& stop);
  /// Its status once it has ended, waiting up to `deadline` for that. Throws if it cannot be waited for.
  std::optional<int> Reap(std::chrono::steady_clock::time_point deadline);
  /// `what` befell the child, and what it printed.
  std::string Explained(std::string_view what) const;

  std::filesystem::path program_;
  pid_t child_ = -1;
  std::optional<int> status_;
  int pipe_ = -1;

  mutable std::mutex mutex_;
  std::condition_variable printed_;
  std::string output_;
  std::size_t looked_ = 0;  // Where the first line not yet given to a `WaitForLine` begins.
  bool closed_ = false;
  std::jthread reader_;  // Last, so that it ends before what it writes to.
};

}  // namespace Orvalis::sandbox
