#include "sandbox/connection/sandbox_process.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "orvalis/base/error.h"

extern char** environ;

namespace Orvalis::sandbox {
namespace {

using Clock = std::chrono::steady_clock;

/// Repeats a system call that a signal interrupted.
auto Uninterrupted(auto call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

/// Spawns `program` with both streams on `output`. Gives the child, or throws.
pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments, int output) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t child = -1;
  // The C library reports here a program that cannot be run, such as one that does not exist.
  const int failure = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) throw Error(fmt::format("{} cannot be started: {}", program.string(), std::strerror(failure)));
  return child;
}

}  // namespace

SandboxProcess::SandboxProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments)
    : program_(program) {
  // Close-on-exec on both ends, so that no other child, of this object or another, holds the pipe open; the child's
  // own copies on its streams are made by dup2 and stay open.
  std::array<int, 2> ends{};
  if (pipe2(ends.data(), O_CLOEXEC) != 0) throw Error("No pipe for " + program.string() + ": " + std::strerror(errno));
  try {
    child_ = Spawn(program, arguments, ends[1]);
  } catch (...) {
    close(ends[0]);
    close(ends[1]);
    throw;
  }
  close(ends[1]);
  pipe_ = ends[0];
  reader_ = std::jthread([this](const std::stop_token& stop) { Drain(stop); });
}

SandboxProcess::~SandboxProcess() {
  if (!status_) {
    kill(child_, SIGKILL);
    int ignored = 0;
    Uninterrupted([&] { return waitpid(child_, &ignored, 0); });
  }
  reader_.request_stop();
  if (reader_.joinable()) reader_.join();
  close(pipe_);
}

void SandboxProcess::Drain(const std::stop_token& stop) {
  std::array<char, 4096> buffer{};
  // Wakes now and then to see whether it is asked to stop, since a grandchild may keep the pipe open after the child
  // has gone.
  while (!stop.stop_requested()) {
    pollfd readable{.fd = pipe_, .events = POLLIN};
    const int ready = poll(&readable, 1, 100);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    const ssize_t count = Uninterrupted([&] { return read(pipe_, buffer.data(), buffer.size()); });
    if (count <= 0) break;
    const std::lock_guard lock(mutex_);
    output_.append(buffer.data(), static_cast<std::size_t>(count));
    printed_.notify_all();
  }
  const std::lock_guard lock(mutex_);
  closed_ = true;
  printed_.notify_all();
}

std::string SandboxProcess::WaitForLine(const std::function<bool(const std::string&)>& matches, Patience patience) {
  const auto deadline = Clock::now() + patience;
  std::unique_lock lock(mutex_);
  for (;;) {
    for (auto end = output_.find('\n', looked_); end != std::string::npos; end = output_.find('\n', looked_)) {
      std::string line = output_.substr(looked_, end - looked_);
      looked_ = end + 1;
      if (matches(line)) return line;
    }
    if (closed_) break;
    if (printed_.wait_until(lock, deadline) == std::cv_status::timeout) {
      lock.unlock();
      throw Error(Explained(fmt::format("printed no such line within {} ms", patience.count())));
    }
  }
  lock.unlock();
  // A child that closes its output is most likely ending; say how, if it does so soon.
  const auto status = Reap(Clock::now() + std::chrono::seconds(1));
  throw Error(Explained(status ? fmt::format("ended with status {} before it printed such a line", *status)
                               : "closed its output before it printed such a line"));
}

std::filesystem::path SandboxProcess::WaitUntilReady(Patience patience) {
  return WaitForLine([](const std::string& line) { return line.starts_with(kReadyLine); }, patience)
      .substr(kReadyLine.size());
}

int SandboxProcess::Stop(int signal, Patience patience) {
  if (status_) return *status_;
  kill(child_, signal);
  const auto deadline = Clock::now() + patience;
  if (!Reap(deadline)) {
    // One that does not end in time must not hang its caller.
    kill(child_, SIGKILL);
    Reap(Clock::time_point::max());
  }
  // What it printed last is read before the caller looks at it.
  std::unique_lock lock(mutex_);
  printed_.wait_until(lock, std::max(deadline, Clock::now() + std::chrono::seconds(1)), [this] { return closed_; });
  return *status_;
}

void SandboxProcess::StopCleanly(Patience patience) {
  if (const int status = Stop(SIGTERM, patience); status != 0) {
    throw Error(Explained(fmt::format("ended with status {} when it was stopped", status)));
  }
}

std::string SandboxProcess::Output() const {
  const std::lock_guard lock(mutex_);
  return output_;
}

std::optional<int> SandboxProcess::Reap(Clock::time_point deadline) {
  while (!status_) {
    int status = 0;
    const pid_t ended = Uninterrupted([&] { return waitpid(child_, &status, WNOHANG); });
    if (ended == child_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else if (ended < 0) {
      // Another has reaped it, as when SIGCHLD is ignored; its pid may name another process by now.
      status_ = -1;
      throw Error(fmt::format("{} cannot be waited for: {}", program_.string(), std::strerror(errno)));
    } else if (Clock::now() >= deadline) {
      return std::nullopt;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return status_;
}

std::string SandboxProcess::Explained(std::string_view what) const {
  const std::string output = Output();
  return fmt::format("{} {}. It printed{}", program_.filename().string(), what,
                     output.empty() ? " nothing." : ":\n" + output);
}

}  // namespace Orvalis::sandbox
