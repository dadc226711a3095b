#include "orvalis/base/io/path.h"

#include <gtest/gtest.h>

namespace Orvalis::io {
namespace {

using namespace std::literals;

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
  for (const std::string& name :
       {""s, "."s, ".."s, "a/../../b"s, "../game2/a"s, "/etc/passwd"s, "/data/game/a"s, "..\0/a"s}) {
    EXPECT_EQ(ResolveInside("/data/game", name), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace Orvalis::io
