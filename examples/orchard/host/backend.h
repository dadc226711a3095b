#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orchard {

/// The sandbox's backend program, run as a child process on a data folder of its own. It is ready once made, and is
/// stopped when it goes.
class LocalBackend {
 public:
  /// Starts `program` with `arguments` and waits up to half a minute for its ready line. Its output goes to
  /// "backend.log" in `folder`. Throws if it ends or stays silent first.
  LocalBackend(const std::filesystem::path& program, std::vector<std::string> arguments,
               const std::filesystem::path& folder);
  LocalBackend(const LocalBackend&) = delete;
  LocalBackend& operator=(const LocalBackend&) = delete;
  ~LocalBackend();

  /// Where it says that a game finds it.
  const std::filesystem::path& SettingsFile() const { return settings_; }

  /// Sends SIGTERM and waits for it to end. Throws unless it ended with status 0.
  void Stop();

 private:
  /// The status of its end, as `waitpid` gives it, or -1 while it runs.
  int Ended(bool wait);

  pid_t pid_ = -1;
  std::filesystem::path log_;
  std::filesystem::path settings_;
};

}  // namespace orchard
