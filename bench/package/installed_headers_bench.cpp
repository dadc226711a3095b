#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "bench/support/figures.h"
#include "orvalis/base/scope_exit.h"

extern char** environ;

namespace Orvalis::bench {
namespace {

/// Installs this build into `prefix` as a game's developer does, and throws unless that succeeds. The list of what
/// is installed goes to /dev/null; errors stay on the terminal.
void Install(const std::filesystem::path& prefix) {
  std::vector<std::string> arguments = {ORVALIS_CMAKE, "--install", ORVALIS_BUILD_FOLDER, "--prefix", prefix.string()};
  std::vector<char*> argv(arguments.size() + 1, nullptr);
  std::ranges::transform(arguments, argv.begin(), [](std::string& argument) { return argument.data(); });
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int failure = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) throw std::system_error(failure, std::generic_category(), argv[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("cmake --install failed");
}

// What a game's compiler may read: every header below the prefix's include folder, the library's and the hosts'.
ORVALIS_BENCH(InstalledHeaders) {
  std::string folder = (std::filesystem::temp_directory_path() / "orvalis-bench-prefix-XXXXXX").string();
  if (!mkdtemp(folder.data())) throw std::system_error(errno, std::generic_category(), folder);
  const std::filesystem::path prefix = folder;
  const ScopeExit removed([&] { std::filesystem::remove_all(prefix); });
  Install(prefix);
  double headers = 0;
  for (const auto& found : std::filesystem::recursive_directory_iterator(prefix / "include")) {
    if (found.is_regular_file() && found.path().extension() == ".h") ++headers;
  }
  Report("Headers the package installs", headers, 300);
}

}  // namespace
}  // namespace Orvalis::bench
