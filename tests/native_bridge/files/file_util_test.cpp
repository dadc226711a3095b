#include "orvalis/native_bridge/files/file_util.h"

#include <gmock/gmock.h>

#include <thread>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/device/device.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_engine.h"

namespace CoreKit::Util {
namespace {

using namespace Orvalis;
using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::IsEmpty;

class FileUtilTest : public testing::Test {
 protected:
  test::TestEngine engine;
  const std::filesystem::path package = device::PackagedFolder();
  const std::filesystem::path persistent = device::PersistentFolder();
};

TEST_F(FileUtilTest, ReadsAndDigestsFilesInThePackageAndOnTheDisk) {
  for (const auto& file : {package / "a.txt", persistent / "a.txt"}) {
    SCOPED_TRACE(file);
    EXPECT_FALSE(FileUtil::Exists(file));
    EXPECT_EQ(FileUtil::GetMD5HashFromFile(file), "");

    io::ReplaceFile(file, "");
    EXPECT_EQ(FileUtil::GetMD5HashFromFile(file), "D41D8CD98F00B204E9800998ECF8427E");

    for (const auto marked : {"\xEF\xBB\xBFhi"sv, "\xFF\xFEh\0i\0"sv}) {
      io::ReplaceFile(file, marked);
      EXPECT_EQ(FileUtil::ReadFile(file), "hi");
      EXPECT_EQ(FileUtil::ReadByte(file), ToBytes(marked));
    }
  }
  EXPECT_EQ(FileUtil::ReadFile(package / "missing"), "");
  EXPECT_THROW(FileUtil::ReadFile(persistent / "missing"), io::IoError);
}

TEST_F(FileUtilTest, WritesOnlyWhereItMay) {
  const auto refuses = [&](auto write, const std::filesystem::path& path, const char* message) {
    engine.Console().Clear();
    write(path, {});
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
    EXPECT_THAT(engine.Console().Errors(), ElementsAre(message));
  };
  for (const auto& path : {package / "a", persistent / ".." / package.filename() / "a"}) {
    refuses(FileUtil::WriteFile, path, "无法在非编辑器平台中向streamingAssetsPath写入数据");
  }
  const test::TempFolder outside;
  std::filesystem::create_directory_symlink(outside.Path(), persistent / "linked");
  for (const auto& path :
       {persistent / "../a", std::filesystem::path(persistent.string() + "-sibling/a"), persistent / "linked/a"}) {
    refuses(FileUtil::WriteByte, path, "无法在非编辑器平台中向persistentDataPath以外的路径写入数据");
  }

  FileUtil::WriteByte(persistent / "shots/a", AsBytes("bytes"));
  EXPECT_EQ(io::ReadTextFile(persistent / "shots/a"), "bytes");
  FileUtil::WriteFile(package.string() + "-sibling/a", "text");
  EXPECT_EQ(io::ReadTextFile(package.string() + "-sibling/a"), "text");
}

TEST_F(FileUtilTest, AsksTheActivityForItsFolderFromAnyThread) {
  EXPECT_EQ(FileUtil::InternalPersistentPath(), persistent);
  EXPECT_THAT(engine.Console().Errors(), testing::SizeIs(1));

  auto& folder = engine.Native().NewObject("File").Answer("toString", "/app/files");
  engine.Native().Activity().Answer("getFilesDir", &folder);
  std::jthread([] { EXPECT_EQ(FileUtil::InternalPersistentPath(), "/app/files"); }).join();
  EXPECT_THAT(engine.Native().Misuses(), IsEmpty());
}

}  // namespace
}  // namespace CoreKit::Util
