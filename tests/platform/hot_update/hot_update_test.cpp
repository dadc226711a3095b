#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/hot_update/metadata.h"
#include "orvalis/platform/hot_update/module.h"
#include "tests/support/test_engine.h"

namespace Orvalis::hot_update {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class HotUpdate : public ::testing::Test {
 protected:
  test::TestEngine engine;
};

TEST_F(HotUpdate, AModuleImageRunsItsEntryPointOncePerLoad) {
  const Bytes packaged = io::ReadFile(GAME_MODULE_PACKAGED);
  const Bytes patched = io::ReadFile(GAME_MODULE_PATCHED);
  LoadModule(packaged, "GameLogic");
  LoadModule(patched, "GameLogic");
  LoadModule(packaged, "GameLogic");
  // Copies of one image, under one name, are modules of their own.
  EXPECT_THAT(engine.Console().Infos(), ElementsAre("The game logic starts: packaged", "The game logic starts: patched",
                                                    "The game logic starts: packaged"));
  EXPECT_THAT(LoadedModules(), ElementsAre("GameLogic", "GameLogic", "GameLogic"));
}

TEST_F(HotUpdate, BytesThatAreNoUsableModuleAreRefused) {
  const Bytes module = io::ReadFile(GAME_MODULE_PATCHED);
  const struct {
    const char* Case;
    Bytes Image;
    const char* Reason;
  } cases[] = {
      {"nothing", {}, "no shared object"},
      {"text", ToBytes("MZ not even ELF"), "no shared object"},
      {"cut short", Bytes(module.begin(), module.begin() + 200), "GameLogic"},
      {"no entry point", io::ReadFile(MODULE_WITHOUT_ENTRY), "no entry point"},
  };
  for (const auto& [name, image, reason] : cases) {
    SCOPED_TRACE(name);
    try {
      LoadModule(image, "GameLogic");
      ADD_FAILURE() << "it was loaded";
    } catch (const ModuleLoadError& error) {
      EXPECT_THAT(error.Message(), HasSubstr(reason));
    }
  }
  EXPECT_TRUE(LoadedModules().empty());
  EXPECT_TRUE(engine.Console().Infos().empty());

  try {
    LoadModule(io::ReadFile(GAME_MODULE_FAILING), "GameLogic");
    ADD_FAILURE() << "its entry point failed";
  } catch (const ModuleLoadError& error) {
    EXPECT_THAT(error.Message(), HasSubstr("entry point of the module \"GameLogic\" failed"));
    EXPECT_TRUE(ErrorAs<std::runtime_error>(error.Cause()));
  }
}

TEST_F(HotUpdate, MetadataIsCheckedAndNotedOncePerModule) {
  const auto header = [](char version, std::size_t nameSize) {
    return std::string("ORVMETA") + version + static_cast<char>(nameSize) + '\0';
  };
  const auto record = [&](std::string_view module, std::string_view payload = "payload") {
    return ToBytes(header(1, module.size()) + std::string(module) + std::string(payload));
  };
  LoadModule(io::ReadFile(GAME_MODULE_PACKAGED), "GameLogic");
  const struct {
    Bytes Metadata;
    MetadataMode Mode;
    MetadataLoadCode Code;
  } cases[] = {
      {record("Core"), MetadataMode::SuperSet, MetadataLoadCode::Ok},
      {record("System", ""), MetadataMode::Consistent, MetadataLoadCode::Ok},
      {record("Core"), MetadataMode::Consistent, MetadataLoadCode::AlreadyLoaded},
      {record("GameLogic"), MetadataMode::SuperSet, MetadataLoadCode::NotAheadOfTime},
      {record("Linq"), static_cast<MetadataMode>(7), MetadataLoadCode::UnknownMode},
      {record(""), MetadataMode::SuperSet, MetadataLoadCode::BadImageFormat},
      {ToBytes(header(2, 4) + "Core"), MetadataMode::SuperSet, MetadataLoadCode::BadImageFormat},
      {ToBytes(header(1, 9) + "Core"), MetadataMode::SuperSet, MetadataLoadCode::BadImageFormat},
      {ToBytes("ORVMETA"), MetadataMode::SuperSet, MetadataLoadCode::BadImageFormat},
  };
  for (const auto& [metadata, mode, code] : cases) {
    EXPECT_EQ(LoadMetadataForAotModule(metadata, mode), code) << AsText(metadata);
  }
  EXPECT_THAT(LoadedMetadata(), ElementsAre(MetadataRecord{"Core", MetadataMode::SuperSet, 21},
                                            MetadataRecord{"System", MetadataMode::Consistent, 16}));
}

}  // namespace
}  // namespace Orvalis::hot_update
