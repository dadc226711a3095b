/*
 * Runs FileSync against a sandbox server whose content folder supplies a manifest and the files it
 * lists, then compares the client folder, the requests received and the console. A sync fetches
 * the manifest, deletes local files it does not list, downloads those that differ and reports a
 * result for each listed file. Refresh takes the same path but gives back only the paths that were
 * downloaded. Faults queued on the server before a sync show what is left on disk when a transfer
 * or the manifest fails.
 */
#include "orvalis/native_bridge/transfer/file_sync.h"

#include <gmock/gmock.h>

#include "sandbox/backend/content_folder.h"
#include "tests/support/folder_content.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_engine.h"

namespace Orvalis::test {
namespace {

using namespace testing;
namespace fs = std::filesystem;
using CoreKit::Util::FileSync;
using enum CoreKit::Util::FileSyncResult;
using sandbox::Fault;
using sandbox::Reply;

constexpr auto kManifest = "/cdn/data/manifest.json";

// Sync and Refresh pass the same address and folder with the slashes placed differently, so the
// tests also rely on both forms naming /cdn/data and the local data folder.
struct KitSync : Test {
  FileSync::Results Sync() { return engine.Await(FileSync::SyncFileWithServer(server.Url("/cdn/"), "/data")); }
  auto Refresh() { return engine.Await(FileSync::Refresh(server.Url("/cdn"), "data")); }

  // Leaves out the manifest that the sync stores at the top of the folder, so that tests compare
  // content only. A manifest.json in a subfolder stays in the result.
  auto Files() const {
    auto files = FolderContent(folder);
    files.erase("manifest.json");
    return files;
  }

  sandbox::Server server;
  sandbox::ContentFolder remote{server, "/cdn/data"};
  TestEngine engine;
  const std::string folder = FileSync::kClientRootDir() / "data";
};

TEST_F(KitSync, FollowsTheServerThroughAdditionsChangesAndRemovals) {
  remote.Put("a", "one");
  remote.Put("sub\\b", "two");
  remote.Put("规则 #1?", "three");
  const FileSync::Results first = Sync();
  EXPECT_TRUE(FileSync::IsSyncSuccessful(first));
  // A backslash in a manifest path separates folders, so sub\b is stored as sub/b.
  EXPECT_THAT(first, AllOf(SizeIs(3), Contains(Pair(folder + "/sub/b", Downloaded))));
  EXPECT_THAT(Files(), ElementsAre(Pair("a", "one"), Pair("sub/b", "two"), Pair("规则 #1?", "three")));
  // With no stored manifest the header is sent with an empty value; it is not left out.
  EXPECT_EQ(server.LastRequest(kManifest).Header("If-None-Match"), "");

  EXPECT_THAT(Refresh(), IsEmpty());
  // One manifest and three files from the first sync, then a single manifest request: an unchanged
  // manifest ends the refresh without touching the files.
  EXPECT_THAT(server.Requests(), SizeIs(5));
  // The tag sent is the MD5 of the stored manifest in upper-case hex, taken here from the file by
  // a shell command that shares no code with the sync.
  EXPECT_EQ(server.LastRequest().Header("If-None-Match"),
            RunShell(folder, "md5sum manifest.json | head -c 32 | tr a-f A-F"));
  EXPECT_THAT(engine.Console().Infos(), Contains("File not changed: " + folder + "/manifest.json"));

  remote.Put("a", "changed");
  remote.Remove("规则 #1?");
  io::ReplaceFile(folder + "/sub/manifest.json", "of a folder that is synced on its own");
  engine.Console().Clear();
  EXPECT_THAT(Refresh(), ElementsAre(folder + "/a"));
  // The removed file is gone, but sub/manifest.json stays although no manifest lists it.
  EXPECT_THAT(Files(), ElementsAre(Pair("a", "changed"), Key("sub/b"), Key("sub/manifest.json")));
  // The exact list fixes the order too: unlisted files are deleted before the first download
  // starts, and sub/b, whose digest still matches, is not downloaded.
  EXPECT_THAT(
      engine.Console().Lines(),
      ElementsAre("[FileSync]Starting sync: " + server.Url("/cdn/data") + " to " + folder, "[FileSync]Syncing 2 files",
                  "[FileSync]deleting existing files in [" + folder + "]", "Delete: " + folder + "/规则 #1?",
                  "[FileSync]delete done", "[FileSync]Http Download: " + folder + "/a", "[FileSync]Sync done"));
}

TEST_F(KitSync, KeepsTheOldFileWhenBothAttemptsAreCut) {
  io::ReplaceFile(folder + "/a", "old");
  remote.Put("a", "the new content");
  for (int cut = 0; cut < 3; ++cut) server.Once("/cdn/data/a", Fault::CutMidBody);

  const FileSync::Results results = Sync();
  EXPECT_THAT(results, ElementsAre(Pair(folder + "/a", DownloadFailed)));
  EXPECT_FALSE(FileSync::IsSyncSuccessful(results));
  EXPECT_THAT(Files(), ElementsAre(Pair("a", "old")));
  // Content is received under a name beside the target, here a_2, so a body that is cut short
  // never reaches the old file.
  EXPECT_THAT(engine.Console().Infos(), Contains("[FileSync]download fail : " + folder + "/a_2"));

  EXPECT_THAT(Sync(), ElementsAre(Pair(_, Downloaded)));
  EXPECT_THAT(Files(), ElementsAre(Pair("a", "the new content")));
}

TEST_F(KitSync, RefusesEntriesThatNameNoFileInsideTheFolder) {
  const std::string outside = FileSync::kClientRootDir() / "x";
  // Covers parent steps with either slash, an empty name, a name that ends as a folder, and an
  // absolute path. The third resolves to data2/z, whose path begins with the same characters as
  // the data folder, so comparing the start of the text would not be enough to refuse it.
  for (const std::string name : {"../x", "..\\y", "sub/../../data2/z", "", "sub/", outside.c_str()}) {
    remote.Put(name, "planted");
  }

  EXPECT_THAT(Sync(), AllOf(SizeIs(6), Each(Pair(_, DownloadFailed))));
  // The only request is for the manifest: a refused entry fails before anything is asked of the
  // server.
  EXPECT_THAT(server.Requests(), SizeIs(1));
  EXPECT_THAT(FolderContent(FileSync::kClientRootDir()), ElementsAre(Key("data/manifest.json")));
}

// Someone who can write to the persistent folder puts a link in the place of the folder that the game syncs, to a
// folder of theirs or of another application's. The sync takes the synced folder at its real path, wherever that is:
// it deletes every file there that the manifest does not list, and writes the manifest and the listed files there. The
// synced folder is a name joined to the persistent folder, so a link in its place leads out of it as one below it
// does: nothing should be deleted, written or read through it.
TEST_F(KitSync, DeletesAndWritesNothingThroughALinkInThePlaceOfTheSyncedFolder) {
  const TempFolder outside;
  io::ReplaceFile(outside / "photo.jpg", "a photo");
  fs::create_directories(FileSync::kClientRootDir());
  fs::create_directory_symlink(outside.Path(), folder);
  remote.Put("a", "one");

  Sync();
  EXPECT_THAT(FolderContent(outside.Path()), ElementsAre(Pair("photo.jpg", "a photo")));
}

TEST_F(KitSync, GivesNoTemporaryFileAListedName) {
  const std::map<std::string, std::string> listed{{"a", "1"}, {"a_2", "2"}, {"b", "3"}, {"b_2/c", "4"}};
  for (const auto& [name, content] : listed) remote.Put(name, content);
  // Both are already up to date, so only a and b are downloaded. Their usual temporary names, a_2
  // and b_2, are taken by a listed file and a folder; using a_2 would destroy content that this
  // sync does not fetch again.
  io::ReplaceFile(folder + "/a_2", "2");
  io::ReplaceFile(folder + "/b_2/c", "4");

  EXPECT_THAT(Refresh(), SizeIs(2));
  EXPECT_EQ(Files(), listed);
}

TEST_F(KitSync, OneStalledDownloadHoldsUpNoOther) {
  constexpr std::size_t kFiles = 3 * sync::kMostUpdatesAtOnce;
  for (std::size_t i = 0; i < kFiles; ++i) remote.Put("file" + std::to_string(i), "content");
  server.Once("/cdn/data/file0", Fault::StallBeforeHeaders);

  const auto refresh = FileSync::Refresh(server.Url("/cdn"), "data");
  // file0 gets no answer until Release, yet requests for all files must arrive. If downloads ran
  // in batches that wait for their slowest member, only the first batch would be seen and this
  // wait would fail.
  ASSERT_TRUE(server.WaitForRequests(kFiles, "/cdn/data/file*"));
  server.Release();
  EXPECT_THAT(refresh.Wait(), SizeIs(kFiles));
}

TEST_F(KitSync, DeletesNothingWithoutAUsableManifest) {
  io::ReplaceFile(folder + "/kept", "kept");
  server.On(kManifest, Reply{500});
  EXPECT_FALSE(FileSync::IsSyncSuccessful(Sync()));
  // The manifest is requested three times before the sync gives up.
  EXPECT_THAT(server.Requests(), SizeIs(3));
  EXPECT_EQ(engine.Console().Lines().back(), "[FileSync]Sync done");

  server.On(kManifest, Reply::Json(R"({"version":2})"));
  // Valid JSON without a files list gives no results and an error naming the missing key, and the
  // deletion step is not reached.
  EXPECT_THAT(Sync(), IsEmpty());
  EXPECT_EQ(engine.Console().Infos().back(), "[FileSync]Failed parsing manifest");
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("files")));
  EXPECT_THAT(Files(), ElementsAre(Key("kept")));
}

TEST_F(KitSync, DownloadsAFileWithoutADigestAndFailsForOneListedTwice) {
  remote.Put("a", "one");
  // The manifest starts with a UTF-8 byte order mark, which the parser has to accept. An empty
  // digest matches no file, so a is downloaded.
  server.Once(kManifest, Reply::Json("\xEF\xBB\xBF{\"files\":[{\"path\":\"a\",\"md5\":\"\"}]}"));
  EXPECT_THAT(Refresh(), ElementsAre(folder + "/a"));

  remote.Put("a", "two");
  server.Once(kManifest, Reply::Json(R"({"files":[{"path":"a","md5":"0"},{"path":"./a","md5":"0"}]})"));
  EXPECT_THROW(Sync(), ArgumentError);
  // a and ./a name one file, which makes the sync throw, but the new content is already in place
  // by then.
  EXPECT_THAT(Files(), ElementsAre(Pair("a", "two")));
}

}  // namespace
}  // namespace Orvalis::test
