#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orvalis/base/io/file.h"
#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/platform/hot_update/module.h"
#include "tests/support/test_engine.h"

namespace Orvalis::test {
namespace {

using ::testing::ElementsAre;

// The library's single instances live in statics of its inline templates. A module of hidden visibility keeps copies
// of its own, and so meets an SDK that the host never started.
TEST(ModuleVisibility, OnlyAModuleOfTheDefaultVisibilityFindsTheHostsSdk) {
  const struct {
    const char* Case;
    const char* Module;
    bool Shared;
  } cases[] = {{"default", SDK_SEEN_DEFAULT, true}, {"hidden", SDK_SEEN_HIDDEN, false}};
  for (const auto& [name, module, shared] : cases) {
    SCOPED_TRACE(name);
    TestEngine engine;
    const std::string host = fmt::format("{}", static_cast<const void*>(&OrvalisSDK::Instance()));
    hot_update::LoadModule(io::ReadFile(module), "GameLogic");
    ASSERT_EQ(engine.Console().Infos().size(), 1u);
    EXPECT_EQ(engine.Console().Infos()[0] == host, shared) << "the module found " << engine.Console().Infos()[0];
  }
}

}  // namespace
}  // namespace Orvalis::test
