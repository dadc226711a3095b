#include "orvalis/common/sync/file_sync.h"

#include <gmock/gmock.h>

#include "orvalis/base/json/error.h"
#include "sandbox/backend/content_folder.h"
#include "tests/support/folder_content.h"
#include "tests/support/test_engine.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using HostCommon::Utils::FileSync;
using sandbox::Reply;

struct HubSync : Test {
  auto Refresh() { return engine.Await(FileSync::RefreshUseSvrFolder(server.Url("/game/"), "Rules", root.Path())); }

  TempFolder root;
  const std::filesystem::path folder = root / "Rules";
  sandbox::Server server;
  sandbox::ContentFolder remote{server, "/game/Rules"};
  TestEngine engine;
};

TEST_F(HubSync, DownloadsOnceDeletesStaleFilesAndStaysInsideItsFolder) {
  remote.Put("a.bytes", "one");
  remote.Put("sub\\b.bytes", "two");
  remote.Put("../x", "outside");
  server.On("/game/x", Reply::Text("outside"));
  io::ReplaceFile(folder / "old/stale.bytes", "stale");
  const auto synced =
      ElementsAre(Pair("Rules/a.bytes", "one"), Key("Rules/manifest.json"), Pair("Rules/sub/b.bytes", "two"));

  EXPECT_THAT(Refresh(), UnorderedElementsAre(folder / "a.bytes", folder / "sub/b.bytes"));
  EXPECT_THAT(FolderContent(root.Path()), synced);
  EXPECT_THAT(engine.Console().Lines(), AllOf(SizeIs(2), Each(StartsWith("[FileSync]Http Download: "))));

  engine.Console().Clear();
  server.Once("/game/Rules/manifest.json", Reply{304});
  EXPECT_THAT(Refresh(), IsEmpty());
  EXPECT_THAT(FolderContent(root.Path()), synced);
  EXPECT_THAT(server.Requests(), SizeIs(4));
  EXPECT_THAT(server.LastRequest().Header("If-None-Match"), Optional(MatchesRegex("[0-9A-F]{32}")));
  EXPECT_THAT(engine.Console().Lines(), IsEmpty());
}

TEST_F(HubSync, DeletesNothingWithoutAUsableManifest) {
  io::ReplaceFile(folder / "kept", "kept");
  server.Once("/game/Rules/manifest.json", Reply{503});
  EXPECT_THAT(Refresh(), IsEmpty());
  EXPECT_THAT(server.Requests(), SizeIs(1));
  EXPECT_THAT(engine.Console().Infos(),
              ElementsAre(AllOf(StartsWith("Download " + server.Url("/game/Rules/manifest.json:")), HasSubstr("503"))));

  for (const char* manifest : {"", "null", "{}", R"({"files":null})", R"({"files":[)", "<html>"}) {
    SCOPED_TRACE(manifest);
    server.Once("/game/Rules/manifest.json", Reply::Json(manifest));
    EXPECT_THROW(Refresh(), json::Error);
  }
  EXPECT_THAT(FolderContent(folder), Contains(Key("kept")));
}

TEST_F(HubSync, TellsWhetherOneFileWasDownloaded) {
  remote.Put("a", "abc");
  const auto update = [&] {
    return engine.Await(FileSync::downloadFileIfMD5NotMatch(server.Url("/game/Rules/a"), folder / "a",
                                                            "900150983CD24FB0d6963f7d28e17f72"));
  };
  server.Once("/game/Rules/a", sandbox::Fault::CutMidBody);
  EXPECT_FALSE(update());
  EXPECT_TRUE(update());
  EXPECT_FALSE(update());
  EXPECT_THAT(server.Requests(), SizeIs(2));
  EXPECT_THAT(FolderContent(folder), ElementsAre(Pair("a", "abc")));
}

}  // namespace
}  // namespace Orvalis::test
