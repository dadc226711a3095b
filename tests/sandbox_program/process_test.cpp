#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>
#include <thread>

#include "orvalis/base/error.h"
#include "sandbox/connection/sandbox_process.h"
#include "tests/support/temp_folder.h"

// The child processes here are small shell scripts, which show how the process behaves better than the sandbox could.
namespace Orvalis::test {
namespace {

using namespace std::chrono_literals;
using sandbox::SandboxProcess;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kShell = "/bin/sh";

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "(nothing was thrown)";
}

/// Where the open descriptors of this process lead, such as "pipe:[1234]".
std::set<std::string> OpenFiles() {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code gone;  // The iterator's own descriptor is closed by the time it is read.
    files.insert(std::filesystem::read_symlink(entry.path(), gone).string());
  }
  return files;
}

TEST(SandboxProcess, SaysWhatTheChildPrintedWhenItEndsOrKeepsSilentBeforeItsReadyLine) {
  const std::tuple<std::string, SandboxProcess::Patience, std::string> cases[] = {
      {"echo half started; exit 3", 1min,
       "sh ended with status 3 before it printed such a line. It printed:\n"
       "half started\n"},
      {"echo waiting; exec sleep 60", 300ms, "sh printed no such line within 300 ms. It printed:\nwaiting\n"},
      {"exec sleep 60 >/dev/null 2>&1", 1min,
       "sh closed its output before it printed such a line. It printed nothing."},
  };
  for (const auto& [script, patience, message] : cases) {
    SCOPED_TRACE(script);
    SandboxProcess child(kShell, {"-c", script});
    EXPECT_EQ(ErrorOf([&] { child.WaitUntilReady(patience); }), message);
  }
}

/// Whether posix_spawn says so when the program cannot be run. Under qemu-user it starts a child that exits with 127.
bool SpawnReportsAMissingProgram() {
  char program[] = "/no/such/program";
  char* argv[] = {program, nullptr};
  pid_t child = -1;
  if (posix_spawn(&child, program, nullptr, nullptr, argv, nullptr) != 0) return true;
  waitpid(child, nullptr, 0);
  return false;
}

TEST(SandboxProcess, SaysWhyAProgramCannotBeStarted) {
  if (!SpawnReportsAMissingProgram()) GTEST_SKIP() << "This system's posix_spawn starts a program that is not there.";
  EXPECT_THAT(ErrorOf([] { SandboxProcess("/no/such/orvalis-sandbox", {}); }),
              AllOf(HasSubstr("/no/such/orvalis-sandbox cannot be started"), HasSubstr("No such file or directory")));
}

TEST(SandboxProcess, GivesTheStatusOrTheSignalAndKillsAChildThatWillNotStop) {
  SandboxProcess obedient(kShell, {"-c", "trap 'echo bye; exit 4' TERM; echo armed; while :; do sleep 0.05; done"});
  obedient.WaitForLine([](const std::string& line) { return line == "armed"; });
  EXPECT_EQ(obedient.Stop(SIGTERM), 4);
  EXPECT_THAT(obedient.Output(), HasSubstr("bye\n"));
  EXPECT_EQ(obedient.Stop(SIGTERM), 4) << "a second stop gives the first one's status";

  SandboxProcess stubborn(kShell, {"-c", "trap '' TERM; echo armed; exec sleep 60"});
  stubborn.WaitForLine([](const std::string& line) { return line == "armed"; });
  EXPECT_EQ(stubborn.Stop(SIGTERM, 300ms), 128 + SIGKILL);
  EXPECT_THAT(ErrorOf([&] { stubborn.StopCleanly(); }),
              AllOf(HasSubstr("sh ended with status 137 when it was stopped"), HasSubstr("armed\n")));
}

TEST(SandboxProcess, LeavesNoChildNorZombieBehindWhenItEnds) {
  pid_t pid = 0;
  {
    SandboxProcess child(kShell, {"-c", "echo $$; exec sleep 60"});
    pid = std::stoi(child.WaitForLine([](const std::string&) { return true; }));
  }
  // A zombie still takes a signal; only a reaped child is gone.
  EXPECT_EQ(kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

TEST(SandboxProcess, DrainsWhatTheChildPrintsWhileNobodyWaits) {
  const TempFolder folder;
  // Far more than a pipe holds: a child whose output is not read would block before it leaves its mark.
  SandboxProcess child(kShell, {"-c", "head -c 1000000 /dev/zero | tr '\\0' x; touch '" + (folder / "done").string() +
                                          "'; exec sleep 60"});
  for (int tries = 0; tries < 1000 && !std::filesystem::exists(folder / "done"); ++tries) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "done"));
  EXPECT_EQ(child.Stop(), 128 + SIGTERM);
  EXPECT_EQ(child.Output(), std::string(1'000'000, 'x'));
}

TEST(SandboxProcess, GivesNoChildTheOutputOfAnother) {
  const std::set<std::string> before = OpenFiles();
  SandboxProcess first(kShell, {"-c", "exec sleep 60"});
  std::vector<std::string> firstPipe;
  std::ranges::set_difference(OpenFiles(), before, std::back_inserter(firstPipe));
  ASSERT_EQ(firstPipe.size(), 1u);

  SandboxProcess second(kShell, {"-c", "for fd in /proc/$$/fd/*; do readlink $fd; done; echo listed"});
  second.WaitForLine([](const std::string& line) { return line == "listed"; });
  EXPECT_THAT(second.Output(), AllOf(HasSubstr("pipe:"), Not(HasSubstr(firstPipe[0]))));
}

void Ignore(int /*signal*/) {}

TEST(SandboxProcess, KeepsReadingWhileSignalsInterruptIt) {
  struct sigaction interrupting{}, old{};
  interrupting.sa_handler = Ignore;  // No SA_RESTART: a blocking call returns EINTR.
  sigaction(SIGALRM, &interrupting, &old);
  SandboxProcess child(kShell, {"-c", "sleep 0.3; echo done"});
  // Taken only by the thread that reads the child's output, which started without the mask.
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
  const itimerval often{.it_interval = {0, 1000}, .it_value = {0, 1000}};
  setitimer(ITIMER_REAL, &often, nullptr);

  EXPECT_NO_THROW(child.WaitForLine([](const std::string& line) { return line == "done"; }));

  const itimerval never{};
  setitimer(ITIMER_REAL, &never, nullptr);
  pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);
  sigaction(SIGALRM, &old, nullptr);
}

}  // namespace
}  // namespace Orvalis::test
