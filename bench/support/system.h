#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Orvalis::bench {

/// Runs `arguments[0]`, found by its path, and waits for it; throws unless it exits with 0. What it prints goes to
/// /dev/null, and what it reports to `errors` when given, else to the terminal.
void Run(const std::vector<std::string>& arguments, const std::filesystem::path& errors = {});

/// Runs `arguments[0]` as `Run` does, and gives what it prints.
std::string Output(const std::vector<std::string>& arguments);

/// A new folder below the system's temporary one, removed with all it holds when this ends.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view name);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace Orvalis::bench
