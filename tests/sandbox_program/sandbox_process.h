#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace Orvalis::test {

/// orvalis-sandbox as a child process, with what it prints on either stream read through one pipe. Ending this
/// object kills a child that still runs.
class SandboxProcess {
 public:
  explicit SandboxProcess(const std::vector<std::string>& arguments);
  SandboxProcess(const SandboxProcess&) = delete;
  SandboxProcess& operator=(const SandboxProcess&) = delete;
  ~SandboxProcess();

  /// The first line from here on for which `matches` holds. Throws, with all that it printed, if the child closes its
  /// output first or a minute passes.
  std::string WaitForLine(const std::function<bool(const std::string&)>& matches);
  /// The settings file that the ready line names.
  std::string WaitUntilReady();

  /// Sends `signal` and waits for the child to end. Gives its exit status, or 128 and the signal that ended it.
  int Stop(int signal);

  /// All that it printed so far.
  const std::string& Output() const { return output_; }

 private:
  bool ReadMore();

  pid_t child_ = -1;
  int pipe_ = -1;
  std::string output_;
  std::string pending_;  // What follows the last line that was looked at.
  bool stuck_ = false;
};

}  // namespace Orvalis::test
