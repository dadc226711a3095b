#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/test_runtime.h"

namespace Orvalis::test {

/// Writes `files` (path and content, perhaps with a "content.json") below `folder` and packs them as the build would.
/// The result is the packed folder, for `assets::SetContentFolder`.
std::filesystem::path PackFiles(const std::filesystem::path& folder, const std::map<std::string, std::string>& files);

/// While it lives, every load of content that starts is held until the test decides on its key. A decision may come
/// first, and holds for all loads of that key. A blocking wait goes ahead unless its key has been failed.
class HeldLoads {
 public:
  explicit HeldLoads(TestRuntime& runtime);
  HeldLoads(const HeldLoads&) = delete;
  HeldLoads& operator=(const HeldLoads&) = delete;

  /// Lets the loads that are still held go ahead.
  ~HeldLoads();

  /// The key of each load so far, in order.
  const std::vector<std::string>& Started() const { return started_; }

  /// The loads of that key have ended when these return.
  void Complete(const std::string& key);
  void Fail(const std::string& key, const std::string& errorText = "The load failed.");

 private:
  TestRuntime& runtime_;
  std::vector<std::string> started_;
  std::map<std::string, CompletionSource<>> decisions_;
};

}  // namespace Orvalis::test
