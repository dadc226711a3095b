/*
 * Packs content for tests, and holds loads at a gate. The gate and the test's decisions meet in
 * one map by key, whichever comes first.
 */
#include "tests/support/test_content.h"

#include "orvalis/base/io/file.h"
#include "orvalis/platform/assets/loading/internal/background_load.h"
#include "tools/pack/content_packer.h"

namespace Orvalis::test {

std::filesystem::path PackFiles(const std::filesystem::path& folder, const std::map<std::string, std::string>& files) {
  std::filesystem::create_directories(folder / "source");
  for (const auto& [name, content] : files) io::ReplaceFile(folder / "source" / name, content);
  tools::PackContent(folder / "source", folder / "packed");
  return folder / "packed";
}

HeldLoads::HeldLoads(TestRuntime& runtime) : runtime_(runtime) {
  assets::SetLoadGate([this](const std::string& key) {
    started_.push_back(key);
    // The lookup makes an undecided entry for a new key, so the load waits; an entry that
    // `Complete` or `Fail` has decided gives a task that is already over.
    return decisions_[key].GetTask();
  });
}

HeldLoads::~HeldLoads() {
  // The gate goes first, so that no new load reaches this object while the held ones are released.
  assets::SetLoadGate({});
  for (const auto& [key, decision] : decisions_) decision.SetResult();
}

void HeldLoads::Complete(const std::string& key) {
  decisions_[key].SetResult();
  runtime_.Settle();
}

void HeldLoads::Fail(const std::string& key, const std::string& errorText) {
  decisions_[key].SetError(std::make_exception_ptr(Error(errorText)));
  runtime_.Settle();
}

}  // namespace Orvalis::test
