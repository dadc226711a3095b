/*
 * Starts a child program with its standard output sent to a log file, then polls that file until a
 * complete ready line names the settings file. The process id ties the steps together: while it is
 * not -1 there is a child to signal and reap. Stopping reports a bad end by throwing, while
 * destruction discards the status.
 */
#include "backend.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>

#include "orvalis/base/error.h"
#include "orvalis/base/io/file.h"

extern char** environ;

namespace orchard {
namespace {

using Orvalis::Error;

/// The settings file that the ready line names, if `log` has that line yet.
std::optional<std::filesystem::path> ReadyLine(const std::string& log) {
  static constexpr std::string_view kReady = "ready, settings in ";
  const auto at = log.find(kReady);
  const auto end = log.find('\n', at);
  // The newline must be there too, since the log can be read while a line is half written. For
  // "ready, settings in /d/s\n" the prefix takes 19 characters and the newline is at 23, which
  // leaves the 4 of "/d/s".
  if (at == std::string::npos || end == std::string::npos) return std::nullopt;
  return log.substr(at + kReady.size(), end - at - kReady.size());
}

}  // namespace

LocalBackend::LocalBackend(const std::filesystem::path& program, std::vector<std::string> arguments,
                           const std::filesystem::path& folder)
    : log_(folder / "backend.log") {
  std::filesystem::create_directories(folder);
  std::ofstream{log_};  // There before the program writes, so that the wait below can read it at once.
  arguments.insert(arguments.begin(), program.string());
  std::vector<char*> argv;
  // These pointers reach into the strings of `arguments`, so the program name has to be inserted
  // before they are taken.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log_.c_str(), O_WRONLY | O_APPEND, 0);
  const int failed = posix_spawn(&pid_, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  // `posix_spawn` returns the error number itself and does not report through `errno`.
  if (failed) throw Error("The backend cannot be started: " + program.string() + ": " + std::strerror(failed));

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (true) {
    if (const auto settings = ReadyLine(Orvalis::io::ReadTextFile(log_))) {
      settings_ = *settings;
      return;
    }
    if (const int status = Ended(false); status != -1) {
      pid_ = -1;
      throw Error("The backend ended before it was ready, with status " + std::to_string(WEXITSTATUS(status)) + ".");
    }
    if (std::chrono::steady_clock::now() > deadline) {
      Stop();
      throw Error("The backend was not ready within half a minute.");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

LocalBackend::~LocalBackend() {
  if (pid_ == -1) return;
  kill(pid_, SIGTERM);
  Ended(true);
}

void LocalBackend::Stop() {
  if (pid_ == -1) return;
  kill(pid_, SIGTERM);
  const int status = Ended(true);
  // Cleared before the throw, so that the destructor does not signal a process already reaped.
  pid_ = -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw Error("The backend did not stop cleanly, with status " + std::to_string(status) + ".");
  }
}

int LocalBackend::Ended(bool wait) {
  int status = 0;
  // With WNOHANG, `waitpid` gives 0 while the child runs, which becomes -1 here.
  const pid_t ended = waitpid(pid_, &status, wait ? 0 : WNOHANG);
  return ended == pid_ ? status : -1;
}

}  // namespace orchard
