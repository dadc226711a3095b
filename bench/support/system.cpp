/*
 * Starts other programs for the benchmarks and provides temporary folders for their files. `Run`
 * and `Output` both go through `Spawn`, which blocks until the child has ended and throws if it
 * failed; they differ in whether standard output is discarded or caught in a file and read back.
 */
#include "bench/support/system.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "orvalis/base/scope_exit.h"

extern char** environ;

namespace Orvalis::bench {

namespace {

/// Runs the program with its output to `output` and its reports to `errors`, or to the terminal if that is empty.
void Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& output,
           const std::filesystem::path& errors) {
  // `argv` needs mutable pointers, so it points into these copies, which must outlive the spawn.
  // Its one extra null ends the list.
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv(copies.size() + 1, nullptr);
  std::ranges::transform(copies, argv.begin(), [](std::string& argument) { return argument.data(); });
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const ScopeExit destroyed([&] { posix_spawn_file_actions_destroy(&actions); });
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!errors.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  pid_t child = -1;
  // Returns the error number instead of setting `errno`, and does not search `PATH`.
  const int failure = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  if (failure != 0) throw std::system_error(failure, std::generic_category(), argv[0]);
  int status = 0;
  // A signal can interrupt the wait while the child still runs.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
  }
  // A child ended by a signal has no exit code and counts as failed.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(arguments[0] + " failed");
}

}  // namespace

void Run(const std::vector<std::string>& arguments, const std::filesystem::path& errors) {
  Spawn(arguments, "/dev/null", errors);
}

std::string Output(const std::vector<std::string>& arguments) {
  // Declared before `file`, so it is removed only after the text is read and the file closed.
  const TemporaryFolder folder("orvalis-bench-output");
  const std::filesystem::path output = folder.Path() / "output";
  Spawn(arguments, output, {});
  std::ifstream file(output, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TemporaryFolder::TemporaryFolder(std::string_view name) {
  std::string folder = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  // `mkdtemp` replaces the six X in place, so `folder` then holds the real name.
  if (!mkdtemp(folder.data())) throw std::system_error(errno, std::generic_category(), folder);
  path_ = folder;
}

TemporaryFolder::~TemporaryFolder() {
  // A destructor must not throw, so a folder that cannot be removed stays.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace Orvalis::bench
