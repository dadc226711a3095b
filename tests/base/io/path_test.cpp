/*
 * Checks whether a path lies inside a folder, first by its text alone and then on disk, where
 * links count. The text tests need no files, while the fixture builds a folder with links that
 * lead inside, outside, nowhere and in a circle. The functions that resolve a name return no value
 * where the matching check would refuse it.
 */
#include "orvalis/base/io/path.h"

#include <gtest/gtest.h>

#include "orvalis/base/io/file.h"
#include "tests/support/temp_folder.h"

namespace Orvalis::io {
namespace {

using namespace std::literals;
namespace fs = std::filesystem;

// Paths are compared once `.`, `..` and double slashes are resolved, and a relative one is taken
// from the current folder. `/data/game2/a` begins with the text `/data/game` but differs in a
// whole component, and a folder is not inside itself.
TEST(Path, ContainmentGoesByWholeComponents) {
  const struct {
    std::string folder, path;
    bool inside;
  } cases[] = {
      {"/data/game", "/data/game/a", true},
      {"/data/game/", "/data//game/./a/../b", true},
      {"/data/x/../game", "/data/game/..a", true},
      {"/", "/a", true},
      {"game", (std::filesystem::current_path() / "game/a").string(), true},
      {"/data/game", "/data/game2/a", false},
      {"/data/game", "/data/game", false},
      {"/data/game", "/data/game/", false},
      {"/data/game", "/data/game/a/..", false},
      {"/data/game", "/data/game/../a", false},
      {"/data/game", "/data", false},
      {"..", "../../a", false},
  };
  for (const auto& [folder, path, inside] : cases) EXPECT_EQ(IsInside(folder, path), inside) << folder << " " << path;
}

TEST(Path, ResolvesOnlyNamesThatStayInside) {
  EXPECT_EQ(ResolveInside("/data/game", "a/./b/../c.txt"), "/data/game/a/c.txt");
  // Absolute names are refused even when they point into the folder. The last name holds a zero
  // byte, kept by the `s` suffix; a system call would read it as `..`.
  for (const std::string& name :
       {""s, "."s, ".."s, "a/../../b"s, "../game2/a"s, "/etc/passwd"s, "/data/game/a"s, "..\0/a"s}) {
    EXPECT_EQ(ResolveInside("/data/game", name), std::nullopt) << name;
  }
}

/// A folder "game" beside "outside", with links of every kind in it.
class PathOnDisk : public testing::Test {
 protected:
  PathOnDisk() {
    ReplaceFile(temp / "outside/sub/secret", "secret");
    fs::create_directories(game / "real");
    // A relative target is resolved from the folder that holds the link, so this leads to
    // `game/real`, and `up` below leads to the parent of `game`.
    fs::create_directory_symlink("real", game / "in");
    fs::create_directory_symlink(temp / "outside", game / "out");
    fs::create_directory_symlink(temp / "outside/sub", game / "deep");
    fs::create_directory_symlink("..", game / "up");
    fs::create_symlink(temp / "outside/sub/secret", game / "file");
    fs::create_symlink("real/missing", game / "near");
    fs::create_symlink(temp / "nowhere/missing", game / "gone");
    fs::create_symlink("loop", game / "loop");
    fs::create_directory_symlink(game, temp / "alias");
  }

  // Stays above `game`, which is built from it.
  const test::TempFolder temp;
  const fs::path game = temp / "game";
};

TEST_F(PathOnDisk, EveryLinkOnTheWayMustStayInsideAndTheFileItselfOnlyWhenItIsOpened) {
  // `replaced` is the answer when the last component is itself replaced, so where it links to
  // doesn't matter; `followed` is the answer when it is opened through the link. `file` links
  // outside, so it gives true and false. `deep/../a` reads like `game/a`, but on disk `..` is the
  // parent of the link's target, which is `outside`.
  const struct {
    const char* path;
    bool replaced, followed;
  } cases[] = {
      {"real/a", true, true},
      {"new/deeper/a", true, true},
      {"in/a", true, true},
      {"in/../a", true, true},
      {"up/game/real/a", true, true},
      {"near", true, true},
      {"out/a", false, false},
      {"out/sub/secret", false, false},
      {"up/outside/sub/secret", false, false},
      {"deep/../a", false, false},
      {"gone/a", false, false},
      {"loop/a", false, false},
      {"file", true, false},
      {"gone", true, false},
      {"loop", true, false},
      {"in", true, true},
      {"up", true, false},
  };
  for (const auto& [path, replaced, followed] : cases) {
    EXPECT_EQ(IsInsideOnDisk(game, game / path, FinalLink::Replaced), replaced) << path;
    EXPECT_EQ(IsInsideOnDisk(game, game / path, FinalLink::Followed), followed) << path;
  }
}

TEST_F(PathOnDisk, TheFolderIsTakenAtItsRealPathAndTheTextMustStayInsideToo) {
  EXPECT_TRUE(IsInsideOnDisk(temp / "alias", temp / "alias/in/a", FinalLink::Followed));
  EXPECT_FALSE(IsInsideOnDisk(temp / "alias", temp / "alias/out/a", FinalLink::Followed));
  EXPECT_FALSE(IsInsideOnDisk(temp / "alias", game / "real/a", FinalLink::Followed)) << "by the text, it is outside";

  // The result keeps the link `in` as it was named and doesn't turn it into `real`.
  EXPECT_EQ(ResolveInsideOnDisk(game, "in/./a", FinalLink::Replaced), game / "in/a");
  for (const char* name : {"out/a", "../game/out/a", "/etc/passwd", ""}) {
    EXPECT_EQ(ResolveInsideOnDisk(game, name, FinalLink::Replaced), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace Orvalis::io
