/*
 * Starts the sandbox program as a child process and gathers its standard output and error through
 * one pipe. The constructor spawns it, and ReadMore moves text from the pipe into two buffers: the
 * whole record and the part not yet looked at. WaitForLine cuts the second buffer into lines until
 * one matches. Stop or the destructor ends the child and reaps it.
 */
#include "tests/sandbox_program/sandbox_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <stdexcept>

extern char** environ;

namespace Orvalis::test {
namespace {

constexpr int kPatienceMs = 60'000;
constexpr const char* kReady = "orvalis-sandbox: ready, settings in ";

}  // namespace

SandboxProcess::SandboxProcess(const std::vector<std::string>& arguments) {
  std::array<int, 2> ends{};
  // O_CLOEXEC keeps the pipe's own descriptors out of the child, which gets only the copies made
  // by dup2 on its output streams.
  if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv{const_cast<char*>(ORVALIS_SANDBOX_PROGRAM)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const int failure = posix_spawn(&child_, ORVALIS_SANDBOX_PROGRAM, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a write end, read could not report end of file after the child has
  // gone.
  close(ends[1]);
  pipe_ = ends[0];
  if (failure != 0) {
    close(pipe_);
    throw std::runtime_error("cannot start " ORVALIS_SANDBOX_PROGRAM);
  }
}

SandboxProcess::~SandboxProcess() {
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  close(pipe_);
}

bool SandboxProcess::ReadMore() {
  pollfd readable{.fd = pipe_, .events = POLLIN};
  // Zero means that the time ran out and a negative result is an error; both count as stuck,
  // unlike an end of file below.
  if (poll(&readable, 1, kPatienceMs) <= 0) {
    stuck_ = true;
    return false;
  }
  std::array<char, 4096> buffer{};
  const ssize_t count = read(pipe_, buffer.data(), buffer.size());
  if (count <= 0) return false;
  output_.append(buffer.data(), static_cast<std::size_t>(count));
  pending_.append(buffer.data(), static_cast<std::size_t>(count));
  return true;
}

std::string SandboxProcess::WaitForLine(const std::function<bool(const std::string&)>& matches) {
  for (;;) {
    for (std::size_t end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
      std::string line = pending_.substr(0, end);
      // A line is used up whether it matches or not, so the next call starts behind it.
      pending_.erase(0, end + 1);
      if (matches(line)) return line;
    }
    if (!ReadMore()) throw std::runtime_error("orvalis-sandbox printed no such line, only:\n" + output_);
  }
}

std::string SandboxProcess::WaitUntilReady() {
  return WaitForLine([](const std::string& line) { return line.starts_with(kReady); })
      .substr(std::string(kReady).size());
}

int SandboxProcess::Stop(int signal) {
  kill(child_, signal);
  while (ReadMore()) {
  }
  // One that does not end within the patience is a failure, and must not hang the test.
  if (stuck_) kill(child_, SIGKILL);
  int status = 0;
  waitpid(child_, &status, 0);
  // The destructor must not signal a reaped process, whose number the system may hand out again.
  child_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace Orvalis::test
