/*
 * Drives LogUtils on a test engine and reads back the two files it keeps in the persistent folder:
 * mt for the current run and mt_last for the one before. Messages go in through the console, the
 * clock is moved on so that they reach mt, and the base64 found there is decoded for comparison.
 * The engine's own console then shows how a stop, a reached limit or a failed write was reported.
 */
#include "orvalis/native_bridge/logs/log_utils.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "orvalis/platform/device/device.h"
#include "tests/support/folder_content.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_engine.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using CoreKit::Util::LogUtils;
namespace fs = std::filesystem;

struct KitLog : Test {
  void Start(std::int64_t size = 1 << 20) {
    LogUtils::StartLogCache(1000, size);
    engine.Runtime().Settle();
  }

  // A cached line reaches the file only once time passes, so a test that wants a line left pending
  // calls the console itself and does not advance the clock.
  void Write(std::string_view message, std::string_view stack = {}) {
    console::Write(console::LogType::Info, message, stack);
    engine.Runtime().Advance(1s);
  }

  std::string Decoded(const std::string& file) const { return RunShell(folder, "base64 -d " + file); }

  TestEngine engine;
  const fs::path folder = device::PersistentFolder();
};

TEST_F(KitLog, PrintsAModuleUnlessItIsSwitchedOff) {
  LogUtils::SetLogEnbale("web", false);
  LogUtils::ShowLog("web", "hidden");
  LogUtils::ShowLog("account", "shown");
  // A line without a module is ruled by the switch that names no module, which is off until the
  // call below turns it on; "account" prints regardless.
  LogUtils::ShowLog("hidden");
  LogUtils::SetLogEnbale("web", true);
  LogUtils::SetLogEnbale(true);
  LogUtils::ShowLog("web", "back");
  LogUtils::ShowLog("bare");
  EXPECT_THAT(engine.Console().Infos(), ElementsAre("[MT] account shown", "[MT] web back", "bare"));
}

TEST_F(KitLog, KeepsThisRunAndTheOneBefore) {
  io::ReplaceFile(folder / "mt_last", "older");
  Start();
  engine.Runtime().Advance(3s);
  EXPECT_THAT(FolderContent(folder), ElementsAre(Pair("mt_last", "older")));
  Write("ab");
  Write("第二", "at Main");
  // Each record is encoded on its own: "ab", a newline, an empty stack and a newline are 4 bytes,
  // so the padding == already stands before the second record.
  EXPECT_THAT(io::ReadTextFile(folder / "mt"), StartsWith("YWIKCg=="));

  engine.Restart();
  Start();
  Write("second run");
  EXPECT_EQ(Decoded("mt_last"), "ab\n\n第二\nat Main\n");
  EXPECT_EQ(Decoded("mt"), "second run\n\n");

  LogUtils::ClearLogCache();
  Write("too late");
  EXPECT_THAT(FolderContent(folder), IsEmpty());
}

TEST_F(KitLog, HoldsUnwrittenLinesFromAStopToTheNextStart) {
  LogUtils::StopLogCache();
  Start();
  console::Info("unwritten");
  LogUtils::StopLogCache();
  Write("unheard");
  EXPECT_THAT(FolderContent(folder), IsEmpty());
  EXPECT_THAT(engine.Console().Warnings(), ElementsAre("[MT] Waiting cancelled."));

  Start();
  // The pending line outlives the stop and is written by the next start without any advance of the
  // clock, while "unheard", logged between the two, is not caught.
  EXPECT_EQ(Decoded("mt"), "unwritten\n\n");
}

TEST_F(KitLog, EndsForTheRunWhenTheTextWouldReachItsLimit) {
  Start(1);
  Start(74);
  Write("😀");  // With the second start's line, 31 units.
  Write("四个汉字");
  EXPECT_EQ(Decoded("mt"), "[MT] LogCache Has Enabled\n\n😀\n\n");
  // Sizes count two per UTF-16 unit: 27 units for the start's line and 4 for the emoji record give
  // 62, and 4 characters with 2 newlines give 12. 62 + 12 equals the limit of 74, and reaching it
  // is enough to end the log.
  EXPECT_EQ(engine.Console().Infos().back(), "[MT] Has Cache Limit.hasCacheCount:62log.Length:12MAX_LOG_SIZE:74");

  LogUtils::StopLogCache();
  Start();
  Write("dropped");
  // The new start still rotates mt to mt_last, but the ended log takes no more lines, so no new mt
  // appears.
  EXPECT_THAT(FolderContent(folder), ElementsAre(Key("mt_last")));
}

TEST_F(KitLog, WritesNoLineThroughALinkInThePlaceOfItsFile) {
  const TempFolder outside;
  fs::create_symlink(outside / "new", folder / "mt");
  Start();
  Write("first");
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "new")));
  EXPECT_EQ(Decoded("mt"), "first\n\n");

  io::ReplaceFile(outside / "kept", "kept");
  fs::remove(folder / "mt");
  fs::create_symlink(outside / "kept", folder / "mt");
  Write("second");
  EXPECT_EQ(io::ReadTextFile(outside / "kept"), "kept");
}

// Nobody reads a pipe in the place of the log, and a writer that waited for one would hold up every later line.
TEST_F(KitLog, WaitsForNoReaderOfAPipeInThePlaceOfItsFile) {
  Start();
  Write("first");
  fs::remove(folder / "mt");
  // Opening a FIFO for writing blocks until a reader comes unless the open is non-blocking, so a
  // blocking writer would hang the test here.
  ASSERT_EQ(mkfifo((folder / "mt").c_str(), 0600), 0);
  Write("second");
  LogUtils::StopLogCache();
  EXPECT_THAT(engine.Console().Warnings(), Contains(StartsWith("[MT] Write operation cancelled.")));
}

TEST_F(KitLog, StartsAgainAfterAFailedRotationOrWrite) {
  io::ReplaceFile(folder / "mt", "earlier");
  io::ReplaceFile(folder / "mt_last/in the way", "");
  Start();
  EXPECT_THAT(engine.Console().Errors(), SizeIs(1));
  LogUtils::ClearLogCache();
  EXPECT_THAT(engine.Console().Warnings(),
              ElementsAre(StartsWith("Exception occurred when trying to clear log cache: ")));

  // A directory cannot be renamed onto a file, so this needs ClearLogCache to have removed mt
  // before it failed on mt_last. The directory now in the place of mt makes the next write fail.
  fs::rename(folder / "mt_last", folder / "mt");
  Start();
  Write("lost");
  EXPECT_THAT(engine.Console().Warnings().back(), StartsWith("[MT] Write operation cancelled."));
  Write("not hoarded");
  LogUtils::StopLogCache();

  fs::remove_all(folder / "mt");
  Start();
  Write("written");
  // Unlike lines left pending by a plain stop, those logged after a failed write are not carried
  // over to the next start.
  EXPECT_THAT(Decoded("mt"), AllOf(EndsWith("written\n\n"), Not(HasSubstr("not hoarded"))));
}

}  // namespace
}  // namespace Orvalis::test
