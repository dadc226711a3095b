#include <gmock/gmock.h>

#include "tests/launcher/launcher_fixture.h"

namespace Orvalis::test {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;

TEST(PatchFolder, NeitherTheVersionNorALinkLeadsThePatchOutOfIt) {
  for (const bool throughALink : {true, false}) {
    SCOPED_TRACE(throughALink ? "a link" : "the version");
    const TempFolder outside;
    LauncherGame game;
    const fs::path patches = game.engine.DataFolder() / "persistent/patches";
    if (throughALink) {
      fs::create_directories(patches);
      fs::create_directory_symlink(outside.Path(), patches / "1.0");
    } else {
      game.SetVersionRecord(R"("version": ")" + outside.Path().lexically_relative(patches).string() + '"');
    }
    game.patches.Publish(kPatchName, game.PackPatch(LauncherGame::Module::Patched), kPublished);
    game.Launch();

    EXPECT_EQ(game.RunToScene(), "packaged");
    EXPECT_TRUE(fs::is_empty(outside.Path()));
    EXPECT_THAT(game.engine.Console().Errors(), Contains(HasSubstr("outside its folder")));
  }
}

}  // namespace
}  // namespace Orvalis::test
