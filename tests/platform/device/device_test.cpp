/*
 * Checks the console, build settings, device folder, device facts, screen and packaged files
 * against a sandbox device in a temporary folder. Most tests share a fixture that starts a runtime
 * and then installs the device with a log that collects console lines. The others build their own
 * runtime, because they examine what holds before a device is installed, after a runtime ends, or
 * while another process holds the folder. A runtime must exist before a device is installed in it.
 */
#include "orvalis/platform/device/device.h"

#include <gmock/gmock.h>

#include <thread>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/packaged.h"
#include "tests/support/kill.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_device.h"
#include "tests/support/test_runtime.h"

namespace Orvalis::test {
namespace {

using console::LogType;
using testing::ElementsAre;
using testing::HasSubstr;

// The member order is the start order: the device needs the folder, the runtime and the log.
// Destruction runs backwards, so the runtime ends before its folder is removed.
struct OnADevice : testing::Test {
  TempFolder folder;
  TestRuntime runtime;
  std::shared_ptr<ConsoleLog> log = std::make_shared<ConsoleLog>();
  std::shared_ptr<sandbox::Device> host = InstallDevice(folder.Path(), log);
};

using Console = OnADevice;
using Device = OnADevice;

TEST_F(Console, HandlersRunOnTheWritingThreadAndMayWriteUntilTheyAreRemoved) {
  std::vector<std::tuple<std::string, std::string, LogType, std::thread::id>> heard;
  // Kept in a variable because the same handler must be named again to remove it.
  const console::LineEvent::Handler handler = [&](std::string_view message, std::string_view stack, LogType type) {
    heard.emplace_back(message, stack, type, std::this_thread::get_id());
    // The condition ends the recursion: "low" is a warning and writes "echo", which is heard as
    // Info and writes nothing.
    if (type == LogType::Warning) console::Info("echo");
  };
  console::OnLine() += handler;

  std::thread writer([] { console::Write(LogType::Warning, "low", "at Fuel"); });
  // Taken before the join, after which the thread object no longer has the id.
  const std::thread::id id = writer.get_id();
  writer.join();
  console::OnLine() -= handler;
  console::Error("unheard");

  EXPECT_THAT(heard, ElementsAre(std::tuple("low", "at Fuel", LogType::Warning, id),
                                 std::tuple("echo", "", LogType::Info, id)));
  // Removing the handler does not detach the log, which still gets "unheard".
  EXPECT_THAT(log->Lines(), ElementsAre("low", "echo", "unheard"));
}

TEST_F(Console, AHandlerThatThrowsHarmsNeitherTheWriterNorOtherHandlers) {
  // Atomic because the handlers run on the eight writing threads at once.
  std::atomic<int> heard = 0;
  // Added before the counting handler, so a throw that ended the round of handlers would leave the
  // count at 0.
  console::OnLine() += [](auto...) { throw Error("bad handler"); };
  console::OnLine() += [&](auto...) { ++heard; };

  std::vector<std::jthread> writers;
  for (int i = 0; i < 8; ++i) writers.emplace_back([] { console::Info("line"); });
  // Destroying the threads joins them, so the count and the log are final when they are checked.
  writers.clear();

  EXPECT_EQ(heard, 8);
  EXPECT_THAT(log->Errors(), testing::AllOf(testing::SizeIs(8), testing::Each(HasSubstr("bad handler"))));
}

TEST_F(Console, GetsTheFailuresThatNoCallerCanReceive) {
  runtime.Post(Context::Pool, [] { throw FormatError("outer", std::make_exception_ptr(Error("inner"))); });
  // Lets the pool finish the posted work; checked at once, the log could still be empty.
  runtime.Settle();
  EXPECT_THAT(log->Lines(LogType::Exception), ElementsAre(testing::ContainsRegex("FormatError: outer.*inner")));
}

TEST(NoDevice, TheConsoleStillPrintsAndFactsAreRefused) {
  // Capturing starts before the first line, since the console is used here in two states: without
  // a runtime, and with a runtime but no device. The stack is printed on a line of its own after
  // its message.
  testing::internal::CaptureStderr();
  console::Info("before the runtime");
  const TestRuntime runtime;
  console::Write(LogType::Error, "before the device", "stack");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "before the runtime\nbefore the device\nstack\n");
  EXPECT_THROW(screen::Width(), InvalidOperationError);
}

TEST(BuildSettingsRecord, IsSetOnceForEachRuntime) {
  for (const char* address : {"192.0.2.1", "192.0.2.2"}) {
    const TestRuntime runtime;
    // On the second round this shows that the settings of the first runtime ended with it.
    EXPECT_THROW(BuildSettings::Current(), InvalidOperationError);
    BuildSettings::Install({.PingAddress = address});
    EXPECT_THROW(BuildSettings::Install({}), InvalidOperationError);
    EXPECT_EQ(BuildSettings::Current().PingAddress, address);
  }
}

// Two runtimes on one device would each write their preferences and files over the other's: of two new accounts, its
// list of used accounts would keep one.
TEST(DeviceFolder, ServesOneRuntimeAtATimeAndIsFreeOnceItEnds) {
  const TempFolder folder;
  const auto device = [&] { return std::make_shared<sandbox::Device>(folder.Path()); };
  // The first function takes the folder and reports that it is ready; the second then runs while
  // the folder is still held. The result is false if the first never became ready.
  const bool held = KillWhenReady(
      [&](const auto& ready) {
        const TestRuntime runtime;
        device::Install(device());
        ready();
      },
      [&] {
        const TestRuntime runtime;
        try {
          device::Install(device());
          ADD_FAILURE() << "a second runtime took the device's folder";
        } catch (const io::FolderInUseError& error) {
          EXPECT_EQ(error.Folder(), folder / "private");
          EXPECT_EQ(error.Message(), "Another instance uses the folder '" + (folder / "private").string() +
                                         "'; it must end before this one starts.");
        }
        // A refusal must leave the runtime without a device, not with one whose folder belongs to
        // another.
        EXPECT_EQ(device::TryHost(), nullptr) << "the refused device was installed";
      });
  ASSERT_TRUE(held) << "the first runtime did not start";

  // The killed process's lock went with it, and each runtime's goes with its end.
  for (int start = 0; start < 2; ++start) {
    const TestRuntime runtime;
    EXPECT_NO_THROW(device::Install(device())) << "start " << start;
  }
}

TEST_F(Device, FactsAreAskedAnewEachTime) {
  EXPECT_EQ(device::CultureLanguageCode(), "en");
  // Only the language part of the culture tag is returned, so "zh-Hant-TW" gives "zh".
  host->Edit([](sandbox::DeviceFacts& facts) { facts.Locale.Culture = "zh-Hant-TW"; });
  EXPECT_EQ(device::CultureLanguageCode(), "zh");

  // Scripted answers are used up one for each question: Mobile, then None, and after them the
  // usual Local. An answer that was kept, or a question asked twice in one call, would shift the
  // results.
  host->ScriptReachability({Reachability::Mobile, Reachability::None});
  EXPECT_TRUE(device::IsNetworkReachable());
  EXPECT_FALSE(device::IsNetworkReachable());
  EXPECT_EQ(device::NetworkReachability(), Reachability::Local);
}

TEST_F(Device, TheScreenFollowsThePlayerUnlessItIsHeld) {
  using enum ScreenOrientation;
  host->SetScreen({1280, 720, LandscapeLeft, {40, 0, 1240, 720}});

  screen::SetOrientation(Portrait);
  host->Turn(LandscapeRight);
  // Holding the screen upright swaps width with height, and the area's numbers in pairs: 40, 0
  // becomes 0, 40 and 1240, 720 becomes 720, 1240. The turn made meanwhile has no effect.
  EXPECT_EQ(screen::State(), (ScreenState{720, 1280, Portrait, {0, 40, 720, 1240}}));

  screen::SetOrientation(AutoRotation);
  // Releasing the hold does not turn the screen by itself; it stays upright until the player's
  // next turn.
  EXPECT_EQ(screen::Orientation(), Portrait);
  host->Turn(LandscapeRight);
  EXPECT_EQ(screen::State(), (ScreenState{1280, 720, LandscapeRight, {40, 0, 1240, 720}}));
}

TEST_F(Device, ReadsPackagedFilesByNameOrLocationAndNoNameLeavesThePackage) {
  const auto inside = device::PackagedFolder() / "config/游戏.json";
  const auto outside = folder / "packaged-not/other.txt";
  io::ReplaceFile(inside, "\xEF\xBB\xBF{}");
  io::ReplaceFile(outside, "other");

  // The outside file appears twice: its absolute location is read as an ordinary file, but a
  // relative name that climbs out of the package finds nothing, although the file exists. The
  // expected "{}" lacks the byte order mark that was written.
  const struct {
    std::filesystem::path location;
    bool covered;
    std::optional<std::string> content;
  } cases[] = {
      {"config/游戏.json", true, "{}"},
      {inside, true, "{}"},
      {"missing.json", true, std::nullopt},
      {outside, false, "other"},
      {"../packaged-not/other.txt", false, std::nullopt},
  };
  for (const auto& [location, covered, content] : cases) {
    SCOPED_TRACE(location.string());
    EXPECT_EQ(packaged::Covers(location), covered);
    EXPECT_EQ(packaged::Exists(location), content.has_value());
    if (content) {
      EXPECT_EQ(packaged::ReadText(location), content);
    } else {
      EXPECT_THROW(packaged::Read(location), io::IoError);
    }
  }
}

}  // namespace
}  // namespace Orvalis::test
