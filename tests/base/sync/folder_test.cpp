#include "orvalis/base/sync/folder.h"

#include <gmock/gmock.h>

#include <atomic>
#include <map>

#include "orvalis/base/io/file.h"
#include "tests/support/folder_content.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_runtime.h"

namespace Orvalis::sync {
namespace {

using namespace testing;
namespace fs = std::filesystem;

struct Downloads {
  static Downloads& Current() { return Runtime::Current().Slot<Downloads>(); }

  std::atomic<std::size_t> Started = 0;
  CompletionSource<> MayEnd;
};

/// Waits for `MayEnd`, and throws for the files "bad1" and "bad2".
Task<bool> HeldDownload(std::string url, fs::path file) {
  ++Downloads::Current().Started;
  co_await Downloads::Current().MayEnd.GetTask();
  if (url.starts_with("root/bad")) throw InvalidOperationError(url);
  io::ReplaceFile(file, "content");
  co_return true;
}

/// Writes "new" at once wherever it is told.
Task<bool> WriteNew(std::string, fs::path file) {
  io::ReplaceFile(file, "new");
  co_return true;
}

TEST(UpdateFiles, WritesNothingThroughALinkThatLeadsOutOfItsFolder) {
  const test::TempFolder temp;
  test::TestRuntime runtime;
  const fs::path folder = temp / "synced";
  io::ReplaceFile(temp / "outside/kept", "outside");
  fs::create_directories(folder / "real");
  fs::create_directory_symlink(temp / "outside", folder / "out");
  fs::create_directory_symlink("real", folder / "in");
  fs::create_symlink(temp / "outside/kept", folder / "kept");
  const Manifest manifest{.files = {{"out/a"}, {"out/kept"}, {"in/b"}, {"kept"}}};

  std::map<fs::path, FileSyncResult> results;
  for (const auto& [file, result] : UpdateFiles({WriteNew, [](std::string_view) {}}, "root", folder, manifest).Wait()) {
    results.emplace(file.lexically_relative(folder), result);
  }
  EXPECT_THAT(results, ElementsAre(Pair("in/b", FileSyncResult::Downloaded), Pair("kept", FileSyncResult::Downloaded),
                                   Pair("out/a", FileSyncResult::DownloadFailed),
                                   Pair("out/kept", FileSyncResult::DownloadFailed)));
  EXPECT_THAT(test::FolderContent(temp / "outside"), ElementsAre(Pair("kept", "outside")));
  EXPECT_EQ(fs::symlink_status(folder / "kept").type(), fs::file_type::regular) << "the link is replaced";
  EXPECT_THAT(test::FolderContent(folder / "real"), ElementsAre(Pair("b", "new")));
}

// Someone puts a link in the place of a listed file, to a file of theirs outside that holds what the manifest lists for
// it. The sync takes the file for up to date, since it reads the digest through the link, and leaves the link: the game
// then reads whatever that file holds later, from outside its folder. A listed file that is a link should be replaced
// by the download like any other, and its target left alone.
TEST(UpdateFiles, ReplacesAListedLinkEvenWhenWhatItPointsAtHasTheListedDigest) {
  const test::TempFolder temp;
  test::TestRuntime runtime;
  const fs::path folder = temp / "synced";
  io::ReplaceFile(temp / "outside/kept", "new");
  fs::create_directories(folder);
  fs::create_symlink(temp / "outside/kept", folder / "kept");
  const Manifest manifest{.files = {{"kept", "22af645d1859cb5ca6da0c484f1f37ea"}}};  // md5sum of "new"

  const auto outcomes = UpdateFiles({WriteNew, [](std::string_view) {}}, "root", folder, manifest).Wait();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(EnumName(outcomes[0].Result), "Downloaded");
  EXPECT_EQ(fs::symlink_status(folder / "kept").type(), fs::file_type::regular) << "the link is still in place";
  io::ReplaceFile(temp / "outside/kept", "changed outside");
  EXPECT_EQ(io::ReadTextFile(folder / "kept"), "new");
}

TEST(UpdateFiles, BoundsTheDownloadsInFlightAndFinishesAllBeforeItReportsTheFirstFailure) {
  constexpr std::size_t kGoodFiles = 2 * kMostUpdatesAtOnce;
  const test::TempFolder folder;
  test::TestRuntime runtime;
  Manifest manifest{.files = {{"bad1"}, {"bad2"}}};
  for (std::size_t i = 0; i < kGoodFiles; ++i) manifest.files.push_back({std::to_string(i)});

  const auto update = UpdateFiles({HeldDownload, [](std::string_view) {}}, "root", folder.Path(), manifest);
  runtime.Settle();
  EXPECT_EQ(Downloads::Current().Started, kMostUpdatesAtOnce);

  Downloads::Current().MayEnd.SetResult();
  EXPECT_THAT([&] { update.Wait(); }, ThrowsMessage<InvalidOperationError>(StrEq("root/bad1")));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), kGoodFiles);
}

}  // namespace
}  // namespace Orvalis::sync
