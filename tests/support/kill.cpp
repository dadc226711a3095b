#include "tests/support/kill.h"

#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "orvalis/base/scope_exit.h"

namespace Orvalis::test {
namespace {

constexpr int kUntraceable = 125;

// A child that fails on its own, by a sanitizer's report, an exception or a crash, would otherwise pass for one that
// finished its work.
Ending Finished(int status) {
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "The traced child process failed: "
                  << (WIFEXITED(status) ? "it exited with status " + std::to_string(WEXITSTATUS(status))
                                        : "it was ended by signal " + std::to_string(WTERMSIG(status)));
  }
  return Ending::Finished;
}

}  // namespace

Ending KillAfter(int stops, const std::function<void(const std::function<void()>& begin)>& work) {
  const pid_t child = fork();
  if (child == 0) {
    work([] {
      if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kUntraceable);
      raise(SIGSTOP);
    });
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFSTOPPED(status)) {
    return WIFEXITED(status) && WEXITSTATUS(status) == kUntraceable ? Ending::CannotTrace : Finished(status);
  }

  // Tells system calls from signals, which are passed on rather than counted.
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD);
  int signal = 0;
  for (int stop = 0; stop < stops;) {
    ptrace(PTRACE_SYSCALL, child, nullptr, signal);
    waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) return Finished(status);
    signal = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
    if (signal == 0) ++stop;
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return Ending::Killed;
}

bool KillWhenReady(const std::function<void(const std::function<void()>& ready)>& work,
                   const std::function<void()>& meanwhile) {
  int ready[2];
  if (pipe(ready) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    try {
      work([&] {
        const char signal = 1;
        if (write(ready[1], &signal, 1) != 1) _exit(1);
        for (;;) pause();
      });
    } catch (...) {
    }
    _exit(1);  // Never back into the test runner, which would run the other tests again.
  }
  close(ready[1]);
  const ScopeExit end([&] {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
  });
  char signal = 0;
  const bool reached = read(ready[0], &signal, 1) == 1;
  if (reached && meanwhile) meanwhile();
  return reached;
}

}  // namespace Orvalis::test
