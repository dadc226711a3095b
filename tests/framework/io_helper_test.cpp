/*
 * Exercises the file helper on a real temporary folder and compares the whole tree afterwards as a
 * map from relative path to content. Each test starts from the same three files under "a" and
 * calls the helper with full paths, apart from one case with relative ones. Failures are not
 * thrown to the caller but written to the engine's console, so the tests also check which calls
 * report an error and which stay silent.
 */
#include "orvalis/framework/assets/io_helper.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "orvalis/base/io/file.h"
#include "tests/support/folder_content.h"
#include "tests/support/test_engine.h"

namespace brinnet {
namespace {

using namespace Orvalis;
using Files = std::map<std::string, std::string>;
using testing::ElementsAre;
using testing::IsEmpty;

class FileHelper : public testing::Test {
 protected:
  FileHelper() {
    io::ReplaceFile(folder / "a/one.txt", "1");
    io::ReplaceFile(folder / "a/data/x.txt", "x");
    io::ReplaceFile(folder / "a/data/deep/y.txt", "y");
  }

  std::string At(const std::string& path) { return (folder / path).string(); }
  Files Content() { return test::FolderContent(folder.Path()); }

  test::TempFolder folder;
  test::TestEngine engine;
};

TEST_F(FileHelper, CopyDirectoryReplacesOnlyTheSourceAtTheStartOfEachPath) {
  std::string source = At("a"), destination = At("b");
  // Backslashes in the source must still match the paths found below it.
  std::ranges::replace(source, '/', '\\');
  IOHelper::CopyDirectory(source, destination);
  EXPECT_EQ(Content(), (Files{{"a/one.txt", "1"},
                              {"a/data/x.txt", "x"},
                              {"a/data/deep/y.txt", "y"},
                              {"b/one.txt", "1"},
                              {"b/data/x.txt", "x"},
                              {"b/data/deep/y.txt", "y"}}));

  // Relative paths, where the source's text recurs inside the paths below it: "a/data" holds "a/" twice.
  const auto before = std::filesystem::current_path();
  // The working directory belongs to the whole process, so it is put back before the checks.
  std::filesystem::current_path(folder.Path());
  IOHelper::CopyDirectory("a", "c");
  std::filesystem::current_path(before);
  EXPECT_EQ(Content().at("c/data/deep/y.txt"), "y");
  // Replacing each "a/" in "a/data/deep/y.txt" by "c/" would give this path.
  EXPECT_FALSE(Content().contains("c/datc/deep/y.txt"));

  // Copying a folder onto itself changes nothing and is no error.
  IOHelper::CopyDirectory(At("a"), At("a"));
  // The destination lies inside the source, so files written by the copy must not be picked up as
  // further sources.
  IOHelper::CopyDirectory(At("a"), At("a/data"));
  EXPECT_EQ(Content().at("a/data/data/x.txt"), "x") << "the copy is not copied again";
  EXPECT_FALSE(Content().contains("a/data/data/data/x.txt"));
  EXPECT_EQ(Content().at("a/one.txt"), "1");
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());
}

TEST_F(FileHelper, AFileOntoItselfIsKept) {
  // The two paths differ as text but name one file. Clearing the destination before moving would
  // delete the only copy.
  IOHelper::Move(At("a/one.txt"), At("a/../a/one.txt"));
  IOHelper::Copy(At("a/one.txt"), At("a/one.txt"));
  IOHelper::CopyFile(At("a/one.txt"), At("./a/one.txt"));
  EXPECT_EQ(io::ReadTextFile(folder / "a/one.txt"), "1");
  IOHelper::Move(At("a"), At("a"));
  EXPECT_EQ(Content().size(), 3u);
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());
}

TEST_F(FileHelper, AnUnreadableSourceLeavesTheDestination) {
  io::ReplaceFile(folder / "b/one.txt", "keep");
  // A file whose first byte cannot be read, whoever reads it.
  const std::string unreadable = "/proc/self/mem";
  IOHelper::CopyFile(unreadable, At("b/one.txt"));
  IOHelper::Copy(unreadable, At("b/one.txt"));
  EXPECT_EQ(io::ReadTextFile(folder / "b/one.txt"), "keep");
  // Each failure writes two lines: one naming the call with both paths, and one with the cause
  // that mentions the source.
  EXPECT_THAT(engine.Console().Errors(),
              ElementsAre("CopyFile Error " + unreadable + " " + At("b/one.txt"), testing::HasSubstr(unreadable),
                          "Copy Error " + unreadable + " " + At("b/one.txt"), testing::HasSubstr(unreadable)));
  // The three files of the fixture and the kept one; a partly written temporary file would make
  // five.
  EXPECT_EQ(Content().size(), 4u) << "no draft is left";
}

TEST_F(FileHelper, MovesCopiesAndDeletesReplaceWhatIsThere) {
  const std::string big(2500, 'z');
  io::ReplaceFile(folder / "big.bin", big);
  IOHelper::CopyFile(At("big.bin"), At("a/big.bin"));
  EXPECT_EQ(io::ReadTextFile(folder / "a/big.bin"), big);
  // CopyFile does not create the missing folder, unlike Move and Copy below, which create theirs.
  IOHelper::CopyFile(At("big.bin"), At("missing/big.bin"));
  EXPECT_EQ(engine.Console().Errors().size(), 2u) << "CopyFile wants the folder";
  engine.Console().Clear();

  io::ReplaceFile(folder / "c/one.txt", "old");
  IOHelper::Move(At("a/one.txt"), At("c/one.txt"));
  IOHelper::Move(At("a/data"), At("d/e/data"));
  // A missing source is passed over in silence: no file appears and no error is logged.
  IOHelper::Copy(At("nothing.txt"), At("c/nothing.txt"));
  IOHelper::Copy(At("c/one.txt"), At("f/g/one.txt"));
  // The map is compared whole, so it also proves that the moved files left their old places and
  // that "old" was overwritten.
  EXPECT_EQ(Content(), (Files{{"big.bin", big},
                              {"a/big.bin", big},
                              {"c/one.txt", "1"},
                              {"f/g/one.txt", "1"},
                              {"d/e/data/x.txt", "x"},
                              {"d/e/data/deep/y.txt", "y"}}));

  // Clearing empties the folder but keeps it, while Delete below removes a folder with its
  // content.
  IOHelper::ClearDirectory(At("d"));
  IOHelper::Delete(At("f"));
  IOHelper::Delete(At("big.bin"));
  // Deleting what does not exist is no error.
  IOHelper::Delete(At("nothing"));
  EXPECT_TRUE(IOHelper::Exists(At("d")) && IOHelper::Exists(At("c/one.txt")));
  EXPECT_FALSE(IOHelper::Exists(At("f")) || IOHelper::Exists("") || IOHelper::Exists(At("d/e")));
  IOHelper::CreateDirectory(At("h/i"));
  // Paths come back with forward slashes and with the folder that was asked for in front.
  EXPECT_THAT(*IOHelper::GetFiles(At("c")), ElementsAre(folder.Path().generic_string() + "/c/one.txt"));
  EXPECT_THAT(*IOHelper::GetFiles(At("h/i")), IsEmpty());
  // An empty path gives no list and logs nothing. An existing empty folder gives an empty list,
  // and a missing folder gives no list but logs one error.
  EXPECT_FALSE(IOHelper::GetFiles(""));
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());
  EXPECT_FALSE(IOHelper::GetFiles(At("nowhere")));
  EXPECT_EQ(engine.Console().Errors().size(), 1u);
}

}  // namespace
}  // namespace brinnet
