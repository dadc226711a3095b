/*
 * Checks reading, atomic replacement, overwriting in place, the clearing of drafts and folder
 * locks against a real file system. The fixture gives each test its own folder, and many tests
 * compare the folder's entries as well as the content, because a draft left behind is a failure
 * too. The tests of kills and locks run work in a child process and look at the files from the
 * parent. Where the system can't provide a small disk or the tracing of a child, the tests that
 * need it are skipped.
 */
#include "orvalis/base/io/file.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <set>
#include <thread>

#include "tests/support/kill.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_folder.h"

namespace Orvalis::io {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

class File : public testing::Test {
 protected:
  // A default `directory_iterator` is the end of the range. The order of entries is unspecified,
  // so a test that expects several must compare them unordered.
  std::vector<fs::path> Entries() const { return {fs::directory_iterator(folder.Path()), fs::directory_iterator()}; }
  /// The one entry beside `path`.
  fs::path Draft() const {
    std::vector<fs::path> others = Entries();
    std::erase(others, path);
    // A wrong count fails the test but doesn't stop it, so the next line must not call `front` on
    // an empty list.
    EXPECT_EQ(others.size(), 1u);
    return others.empty() ? fs::path() : others.front();
  }

  // Stays above `path`, which is built from it: members are initialised in the order of their
  // declaration.
  test::TempFolder folder;
  const fs::path path = folder / "file";
};

TEST_F(File, ReadsBackWhatWasWritten) {
  // The two folders don't exist yet, so the write has to create them. Common file systems allow
  // names of 255 bytes, so a draft can't be named by adding to this one.
  const fs::path deep = folder / "new/folders" / std::string(255, 'n');
  // The contents get shorter, so that anything left over from a longer one would show.
  for (const std::string& content : {std::string(200'001, 'x'), "a\0\xff\r\n"s, ""s}) {
    ReplaceFile(deep, content);
    EXPECT_EQ(ReadTextFile(deep), content);
    EXPECT_EQ(ReadTextFileIfExists(deep), content);
    EXPECT_EQ(ReadFile(deep), ToBytes(content));
  }
}

TEST_F(File, TellsAMissingFileFromAnUnreadableOne) {
  EXPECT_EQ(ReadTextFileIfExists(path), std::nullopt);
  EXPECT_EQ(LastWriteTimeUtc(path), std::nullopt);
  // Reading the time of a missing file gives no value, but setting it is an error.
  EXPECT_THROW(SetLastWriteTimeUtc(path, DateTime::UnixEpoch()), IoError);
  EXPECT_THAT([&] { ReadFile(path); },
              testing::Throws<IoError>(AllOf(testing::Property(&IoError::IsNotFound, true),
                                             testing::Property(&IoError::Message, HasSubstr(path.string())))));
  // A folder exists but can't be read as text, so even the `IfExists` form throws instead of
  // reporting it as missing.
  EXPECT_THAT([&] { ReadTextFileIfExists(folder.Path()); },
              testing::Throws<IoError>(testing::Property(&IoError::IsNotFound, false)));
}

TEST_F(File, KeepsItsTimeToTheTick) {
  ReplaceFile(path, "x");
  // One time after 1970 and one before. With seven ticks added to -1000 seconds, `tv_sec` must
  // still be -1000 with a positive remainder; rounding towards zero would give -999.
  for (const std::int64_t seconds : {1'700'000'000, -1000}) {
    const DateTime time = DateTime::UnixEpoch() + TimeSpan::FromSeconds(seconds) + TimeSpan::FromTicks(7);
    SetLastWriteTimeUtc(path, time);
    struct stat status{};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mtim.tv_sec, seconds);
    EXPECT_EQ(LastWriteTimeUtc(path), time);
  }
}

TEST_F(File, AppearsOnlyAtTheCommitWithItsModeAndTime) {
  constexpr auto kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
  const DateTime time = DateTime::UnixEpoch() + TimeSpan::FromDays(10'000);
  ReplaceFile(path, "old");

  // The draft exists from here on and has its restricted mode before any content is written.
  AtomicFile started(path, FileAccess::OwnerOnly);
  EXPECT_EQ(fs::status(Draft()).permissions(), kOwnerOnly);
  // Set before the writes on purpose: each write changes a file's time, yet the committed file
  // must carry this one.
  started.SetLastWriteTimeUtc(time);
  started.Write(AsBytes("ne"));
  // The move happens between two writes, so the new object has to carry on with the same draft:
  // "ne" and "w" give "new".
  AtomicFile file = std::move(started);
  file.Write(AsBytes("w"));
  EXPECT_EQ(ReadTextFile(Draft()), "new");
  EXPECT_EQ(ReadTextFile(path), "old");

  file.Commit();
  EXPECT_EQ(ReadTextFile(path), "new");
  EXPECT_EQ(LastWriteTimeUtc(path), time);
  EXPECT_EQ(fs::status(path).permissions(), kOwnerOnly);
  EXPECT_THROW(file.Write(AsBytes("late")), InvalidOperationError);
}

TEST_F(File, AnAbandonedOrFailedReplacementLeavesOnlyTheOldFile) {
  ReplaceFile(path, "old");
  // The temporary ends with this statement, uncommitted, and must take its draft with it.
  AtomicFile(path).Write(AsBytes("abandoned"));
  // A file can't serve as a folder, so the parent folder can't be created.
  EXPECT_THROW(ReplaceFile(path / "below a file", "new"), IoError);

  // A size limit stands in for a full disk.
  AtomicFile file(path);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is lowered; with the hard limit kept, the old value can be set again
  // below.
  const rlimit small{.rlim_cur = 4, .rlim_max = limit.rlim_max};
  // By default this signal ends the process. Ignored, it lets the write fail with an error code
  // instead.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  EXPECT_THROW(file.Write(AsBytes("too long")), IoError);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, handler);
  // After a failed write the draft is incomplete, so a commit must be refused and not publish it.
  EXPECT_THROW(file.Commit(), InvalidOperationError);

  EXPECT_EQ(ReadTextFile(path), "old");
  // `file` is still in scope here, so the draft must have gone before its destructor runs.
  EXPECT_THAT(Entries(), ElementsAre(path));
}

TEST_F(File, AnOverwriteOfTheSameLengthWorksOnAFullDiskAndAnyOtherIsRefused) {
  ReplaceFile(path, "old content");
  fs::create_symlink(path, folder / "link");
  test::SmallDisk disk(folder.Path());
  if (!disk.Refusal().empty()) GTEST_SKIP() << disk.Refusal();
  disk.Fill();

  // A replacement needs room for a second copy, which a full disk lacks; the overwrite below
  // reuses the space of the file.
  EXPECT_THROW(ReplaceFile(path, "new content"), IoError);
  OverwriteFile(path, "new content");
  EXPECT_EQ(ReadTextFile(path), "new content");

  EXPECT_THROW(OverwriteFile(path, "shorter"), IoError);
  EXPECT_THROW(OverwriteFile(path, "a longer content"), IoError);
  // "via content" has the same 11 bytes as the old content, so it is the link that is refused and
  // not the length.
  EXPECT_THROW(OverwriteFile(folder / "link", "via content"), IoError);
  EXPECT_THROW(OverwriteFile(folder / "missing", "new content"), IoError);
  EXPECT_EQ(ReadTextFile(path), "new content");
}

TEST_F(File, WritersOfOneFileNeverMixTheirContent) {
  constexpr std::size_t kSize = 20'000;
  {
    // The threads are joined when this block ends, so the entries below are listed after the last
    // write.
    std::vector<std::jthread> writers;
    for (const char letter : "abcd"sv) {
      writers.emplace_back([&, letter] {
        for (int round = 0; round < 25; ++round) {
          ReplaceFile(path, std::string(kSize, letter));
          const std::string seen = ReadTextFile(path);
          // The content may come from any of the four writers, so it is compared with its own
          // first letter and not with `letter`.
          EXPECT_TRUE(seen == std::string(kSize, seen[0]));
        }
      });
    }
  }
  EXPECT_THAT(Entries(), ElementsAre(path));
}

// A writer killed before its commit leaves its draft, which is cleared when the target is looked after again, though no
// write of it follows; a writer's live draft stays.
TEST_F(File, AnAbandonedDraftGoesWhenItsTargetIsLookedAfterAndALiveOneStays) {
  ReplaceFile(path, "current");
  AtomicFile live(path);
  const fs::path writing = Draft();
  // The draft of a killed writer, made by hand: for the target `file` it is `.file.3.draft`. The
  // one named `.unrelated.0.draft` below has the same form but belongs to another target, so it
  // must stay.
  const fs::path abandoned = fs::path(writing).replace_filename("." + path.filename().string() + ".3.draft");
  io::ReplaceFile(abandoned, "killed");
  const fs::path other = folder.Path() / ".unrelated.0.draft";
  io::ReplaceFile(other, "another file's");
  RemoveAbandonedDrafts(path);
  EXPECT_THAT(Entries(), UnorderedElementsAre(path, writing, other));
}

TEST_F(File, AKillAtAnySystemCallLeavesTheOldContentOrTheNew) {
  // `begin` marks where the counting of system calls starts, so what the child does earlier is no
  // point to be killed at.
  const auto replace = [&](const auto& begin) {
    begin();
    AtomicFile file(path);
    file.Write(AsBytes("new "));
    file.Write(AsBytes("content"));
    file.Commit();
  };
  std::set<std::string> survivors;
  // Each round lets the child get one stop further than the last, until it finishes without being
  // killed.
  for (int stops = 0;; ++stops) {
    // Restores the old content and must also clear the draft that the last round's killed writer
    // left, which the next line checks.
    ReplaceFile(path, "old content");
    ASSERT_THAT(Entries(), ElementsAre(path)) << "the killed writer's draft was not cleared away";
    const test::Ending ending = test::KillAfter(stops, replace);
    if (ending == test::Ending::CannotTrace) GTEST_SKIP() << "This system does not let a process trace its child.";
    if (ending == test::Ending::Finished) break;
    survivors.insert(ReadTextFile(path));
  }
  // Both must have been seen, so kills fell before the commit took effect as well as after it. A
  // set is sorted, hence "new" first.
  EXPECT_THAT(survivors, ElementsAre("new content", "old content"));
}

TEST_F(File, AFolderLockRefusesAnyOtherHolderUntilItEnds) {
  const fs::path data = folder / "new/data";
  // Tries to take the lock and lets it go at once if it gets it, so a call that returns false
  // leaves the folder free.
  const auto refused = [&] {
    try {
      const FolderLock again(data);
    } catch (const FolderInUseError& error) {
      EXPECT_EQ(error.Folder(), data);
      EXPECT_THAT(error.what(), HasSubstr("Another instance uses the folder '" + data.string() + "'"));
      return true;
    }
    return false;
  };
  // An `optional` lets the test end the lock midway with `reset`.
  std::optional<FolderLock> first(std::in_place, data);
  // Within this process, as from another one.
  EXPECT_TRUE(refused()) << "a second lock in the same process";
  EXPECT_TRUE(test::KillWhenReady([&](const auto& ready) {
    // The child reports ready only when it was refused, so a lock it could take makes the
    // expectation fail.
    if (refused()) ready();
  })) << "a lock in another process";

  first.reset();
  EXPECT_FALSE(refused());
  EXPECT_TRUE(test::KillWhenReady([&](const auto& ready) {
    // The child is killed while it holds this lock, so no destructor runs and the system itself
    // has to release it.
    const FolderLock child(data);
    ready();
  }));
  EXPECT_FALSE(refused()) << "the lock of a killed process was kept";
}

// A process that forks while it holds the lock, for a crash reporter or a helper that never calls exec, shares the
// locked file with the child: the lock must still end when its holder lets it go, and not only once the child is gone.
TEST_F(File, AFolderLockEndsWithItsHolderThoughAChildForkedMeanwhileLivesOn) {
  const fs::path data = folder / "data";
  // Taken before the fork, so that the child inherits the open file.
  std::optional<FolderLock> first(std::in_place, data);
  bool taken = false;
  EXPECT_TRUE(test::KillWhenReady([](const auto& ready) { ready(); },
                                  [&] {
                                    first.reset();
                                    try {
                                      const FolderLock again(data);
                                      // If the lock is refused, `taken` stays false and the
                                      // expectation at the end reports it.
                                      taken = true;
                                    } catch (const FolderInUseError&) {
                                    }
                                  }));
  EXPECT_TRUE(taken) << "the forked child kept the lock that its parent had let go";
}

// Or a sanitizer's report in a killed writer would go unseen.
TEST(KilledChild, ThatFailsByItselfFailsTheTest) {
  // Finds out first whether tracing works at all, as the loop below would otherwise fail for that
  // reason.
  if (test::KillAfter(1, [](const auto& begin) { begin(); }) == test::Ending::CannotTrace) {
    GTEST_SKIP() << "This system does not let a process trace its child.";
  }
  using Work = void (*)(const std::function<void()>&);
  for (const Work work : {Work([](const auto& begin) {
                            begin();
                            _exit(3);
                          }),
                          Work([](const auto& begin) {
                            begin();
                            std::abort();
                          })}) {
    // A million stops is far more than either function reaches, so the child ends by its own exit
    // code or abort. The macro passes only if that is reported as a failure with this text.
    EXPECT_NONFATAL_FAILURE(test::KillAfter(1'000'000, work), "The traced child process failed");
  }
}

}  // namespace
}  // namespace Orvalis::io
