#include "tests/support/kill.h"

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace Orvalis::test {

Ending KillAfter(int stops, const std::function<void(const std::function<void()>& begin)>& work) {
  const pid_t child = fork();
  if (child == 0) {
    work([] {
      if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(1);
      raise(SIGSTOP);
    });
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFSTOPPED(status)) return Ending::CannotTrace;
  for (int stop = 0; stop < stops; ++stop) {
    ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
    waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) return Ending::Finished;
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return Ending::Killed;
}

}  // namespace Orvalis::test
