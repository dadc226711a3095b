#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "orvalis/base/io/file.h"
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

// Someone who can write to the persistent folder, but not to the private one that holds the preferences, puts a link
// where the stored patch lies. The download only ever renames a new patch over that name, so the link vouches for
// nothing: the server's patch should replace it and run, and what it points at should stay unread. Instead the download
// reads through it, for the stored patch's time and number: a link to a signed patch of a higher number elsewhere
// refuses every patch that the server offers, and a link that loops makes every download fail before it asks. The start
// then refuses the link and runs the packaged module, and since nothing ever replaces the link, so does every later
// start: the game is held on its packaged code for good.
TEST(PatchFolder, ALinkInThePlaceOfTheStoredPatchHoldsBackNoDownload) {
  const struct {
    const char* Case;
    bool Loops;
  } links[] = {{"a link to a signed patch of a higher number outside", false}, {"a link that loops", true}};
  for (const auto& [link, loops] : links) {
    SCOPED_TRACE(link);
    const TempFolder outside;
    LauncherGame game;
    const fs::path elsewhere = outside / "hotfix";
    const std::string higher = game.PackPatch(LauncherGame::Module::Packaged, 9);
    io::ReplaceFile(elsewhere, higher);
    // Older than the server's patch, so that the server would send it even to a request that took this time.
    io::SetLastWriteTimeUtc(elsewhere, DateTimeOffset::FromUnixTimeSeconds(kPublished - 3600).UtcDateTime());
    fs::create_directories(game.StoredPatch().parent_path());
    fs::create_symlink(loops ? game.StoredPatch() : elsewhere, game.StoredPatch());
    game.patches.Publish(kPatchName, game.PackPatch(LauncherGame::Module::Patched, 2), kPublished);

    game.Launch();
    EXPECT_EQ(game.RunToScene(), "patched");
    EXPECT_FALSE(fs::is_symlink(game.StoredPatch())) << "the link is still in place";
    EXPECT_TRUE(io::ReadTextFile(elsewhere) == higher) << "what the link points at was changed";
  }
}

// The same person puts there a link to a pipe instead. The download opens it to read the stored patch's number, and
// waits on a pool thread for a writer that never comes: the launcher never gets past the download, so the game never
// starts, at this start or any later one, and a runtime that joins its threads as it ends waits for it too. A link
// there should be replaced unread, and the start should go on with the server's patch.
TEST(PatchFolder, ALinkToAPipeInThePlaceOfTheStoredPatchHoldsUpNoStart) {
  using namespace std::chrono_literals;
  const TempFolder outside;
  LauncherGame game;
  const fs::path pipe = outside / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directories(game.StoredPatch().parent_path());
  fs::create_symlink(pipe, game.StoredPatch());
  game.patches.Publish(kPatchName, game.PackPatch(LauncherGame::Module::Patched, 2), kPublished);

  game.Launch();
  for (const auto until = std::chrono::steady_clock::now() + 5s;
       game.engine->SceneName() != "SceneTest" && std::chrono::steady_clock::now() < until;) {
    game.engine->Frame({});
    std::this_thread::sleep_for(1ms);
  }
  const bool started = game.engine->SceneName() == "SceneTest";
  close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK));  // Lets a reader that waits on the pipe go, so that the test ends.
  EXPECT_TRUE(started) << "the start still waits on the pipe after five seconds";
  game.RunToScene();
}

// The same person makes a folder where the stored patch lies. The start finds no patch and runs the packaged module,
// and the download renames its new patch over that name, which a folder refuses: "Could not replace ...: Is a
// directory". Nothing ever moves the folder, so every start fails so, and the newer patches wait for good. The folder
// should be set aside, and the server's patch stored in its place and run.
TEST(PatchFolder, AFolderInThePlaceOfTheStoredPatchHoldsBackNoDownload) {
  LauncherGame game;
  io::ReplaceFile(game.StoredPatch() / "inside", "whatever the folder holds");
  game.patches.Publish(kPatchName, game.PackPatch(LauncherGame::Module::Patched), kPublished);

  game.Launch();
  EXPECT_EQ(game.RunToScene(), "patched");
  EXPECT_TRUE(io::IsPlainFile(game.StoredPatch())) << "the folder is still in place";
}

// The same person also leaves a link that leads nowhere, or to itself, by the name that the folder would be set aside
// as. That name counts as free, since nothing exists where the link leads, and the folder's rename onto the link fails
// ("Not a directory", or too many levels of links), so the download is dropped at every start as before.
TEST(PatchFolder, ALinkByTheSetAsideNameHoldsBackNoDownload) {
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "a link to itself" : "a link that leads nowhere");
    LauncherGame game;
    io::ReplaceFile(game.StoredPatch() / "inside", "whatever the folder holds");
    const fs::path aside = game.StoredPatch().string() + ".damaged";
    fs::create_symlink(loop ? aside : game.engine.DataFolder() / "nowhere", aside);
    game.patches.Publish(kPatchName, game.PackPatch(LauncherGame::Module::Patched), kPublished);

    game.Launch();
    EXPECT_EQ(game.RunToScene(), "patched");
    EXPECT_TRUE(io::IsPlainFile(game.StoredPatch())) << "the folder is still in place";
  }
}

// Someone who can write to the persistent folder makes its "patches" a link to a folder of theirs. The patches' folder
// is taken at its real path, wherever that is, so the launcher creates "1.0/Android" there, renames its patch over
// whatever "hotfix" they keep in it, and loads the patch from there. "patches" is a name of the library's below the
// persistent folder, so a link there leads out of it as one further down does: nothing should be stored or read
// through it, and the packaged module should start.
TEST(PatchFolder, ALinkInThePlaceOfThePatchesFolderLeadsNoPatchOutOfThePersistentFolder) {
  const TempFolder outside;
  LauncherGame game;
  const fs::path patches = game.engine.DataFolder() / "persistent/patches";
  fs::create_directories(patches.parent_path());
  fs::create_directory_symlink(outside.Path(), patches);
  game.patches.Publish(kPatchName, game.PackPatch(LauncherGame::Module::Patched), kPublished);

  game.Launch();
  EXPECT_EQ(game.RunToScene(), "packaged");
  EXPECT_TRUE(fs::is_empty(outside.Path())) << "the patch was stored outside the persistent folder";
}

}  // namespace
}  // namespace Orvalis::test
