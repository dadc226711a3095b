#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "orvalis/base/io/file.h"
#include "orvalis/base/text/regex.h"
#include "orvalis/base/text/strings.h"
#include "sandbox/device/device.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_runtime.h"

namespace Orvalis {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Sample : public testing::Test {
 protected:
  /// What it prints when it runs without a display, and then "exit" with its status.
  std::string Run(std::string_view flags) const {
    return test::RunShell(folder.Path(), fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY '{}' {} 2>&1; echo -n exit $?",
                                                     ORVALIS_SAMPLE, flags));
  }

  /// What the library logged in the last run that kept its log in the pictures' folder.
  std::string LibraryLog() const { return io::ReadTextFileIfExists(folder / "build/tour/library.log").value_or(""); }

  std::vector<std::filesystem::path> Pictures(const std::string& name = "build/tour") const {
    std::vector<std::filesystem::path> files;
    for (const auto& file : std::filesystem::directory_iterator(folder / name)) {
      if (file.path().extension() == ".png") files.push_back(file.path());
    }
    std::ranges::sort(files);
    return files;
  }

  test::TempFolder folder;
};

int PngWidth(const std::filesystem::path& file) {
  const Bytes png = io::ReadFile(file);
  return png.at(18) << 8 | png.at(19);
}

class SampleTour : public Sample, public testing::WithParamInterface<const char*> {};

TEST_P(SampleTour, PassesWithALineAndAPictureForEachStep) {
  const std::string output = Run(fmt::format("--tour {}", GetParam()));
  ASSERT_THAT(output, EndsWith("exit 0"));
  const auto isStep = [](const std::string& line) { return line.starts_with("ok "); };
  EXPECT_EQ(std::ranges::count_if(text::Split(output, '\n'), isStep), Pictures().size()) << output;
  EXPECT_EQ(PngWidth(Pictures().at(0)), std::string_view(GetParam()).ends_with("--portrait") ? 720 : 1280);
}

INSTANTIATE_TEST_SUITE_P(Flags, SampleTour,
                         testing::Values("--lang en", "--lang en --portrait", "--lang zh", "--lang zh-TW --portrait",
                                         "--lang vi --portrait"));

TEST_F(Sample, ToursWithoutADisplayAndRemembersInItsDataFolder) {
  const auto firstPicture = [&](std::string_view flags) {
    EXPECT_THAT(Run(fmt::format("--pictures shots {}", flags)), AllOf(HasSubstr("no display"), EndsWith("exit 0")));
    return io::ReadFile(Pictures("shots").at(0));
  };
  const Bytes fresh = firstPicture("--data one");
  EXPECT_TRUE(firstPicture("--data one") != fresh) << "the chosen server was forgotten";
  EXPECT_TRUE(firstPicture("--data two") == fresh);
  EXPECT_TRUE(firstPicture("--data three --lang zh") != fresh);
}

TEST_F(Sample, PrintsItsStepsAndWhatTheBackendSendsAndKeepsTheLibrarysLogBesideItsPictures) {
  const std::string output = Run("--tour");
  ASSERT_THAT(output, EndsWith("exit 0"));
  const text::Regex ours(R"(^(ok +\d+  .|\[(SMS|Mail) to [^\]]+\] .|\[New account\] uid |The tour passed\. |exit 0$))");
  std::vector<std::string> others;
  std::ranges::copy_if(text::Split(output, '\n'), std::back_inserter(others),
                       [&](const std::string& line) { return !ours.IsMatch(line); });
  EXPECT_THAT(others, IsEmpty());
  EXPECT_THAT(output, HasSubstr("] Your verification code is "));
  const std::string log = LibraryLog();
  EXPECT_THAT(log, AllOf(HasSubstr("[info] "), HasSubstr("[error] agentHub not ready"),
                         Not(HasSubstr("ok      1  Open the game")), Not(HasSubstr("verification code"))));

  // With --verbose the console shows each of the library's lines as well, and the file still holds them.
  const std::string verbose = Run("--tour --verbose");
  ASSERT_THAT(verbose, EndsWith("exit 0"));
  const std::vector<std::string> shown = text::Split(verbose, '\n');
  const std::vector<std::string> logged = text::Split(LibraryLog(), '\n');
  EXPECT_GT(logged.size(), 100);
  std::vector<std::string> unshown;
  std::ranges::copy_if(logged, std::back_inserter(unshown), [&](const std::string& line) {
    return !line.empty() && std::ranges::find(shown, line) == shown.end();
  });
  EXPECT_THAT(unshown, IsEmpty());
  EXPECT_THAT(verbose, AllOf(HasSubstr("\nok      1  Open the game\n"), HasSubstr("\nThe tour passed.")));
}

// The second tour meets the known road of a returning device: the consent and the minor are remembered, and the
// real-name module's clock resumes where the first left it, so that no window comes up that the tour did not ask for.
TEST_F(Sample, PlaysASecondTourOnTheSameDataFolderAsAReturningPlayer) {
  const auto steps = [](const std::string& output) {
    return std::ranges::count_if(text::Split(output, '\n'),
                                 [](const std::string& line) { return line.starts_with("ok "); });
  };
  const std::string first = Run("--tour --data one --play-minutes 9");
  ASSERT_THAT(first, EndsWith("exit 0"));
  const std::string second = Run("--tour --data one --lang zh");
  ASSERT_THAT(second, EndsWith("exit 0"));
  EXPECT_THAT(second, Not(HasSubstr("Read the user agreement")));
  EXPECT_THAT(second, Not(HasSubstr("Verify a minor")));
  EXPECT_EQ(steps(second), steps(first) - 5);
}

TEST_F(Sample, DownloadsItsPatchOnceAndFindsItCurrentOnTheNextRun) {
  ASSERT_THAT(Run("--tour"), EndsWith("exit 0"));
  EXPECT_THAT(LibraryLog(), AllOf(HasSubstr("[info] "), Not(HasSubstr("NotModified"))));
  ASSERT_THAT(Run("--tour"), EndsWith("exit 0"));
  EXPECT_THAT(LibraryLog(), HasSubstr("/cdn/1.0/Android/hotfix:status code NotModified"));
}

TEST_F(Sample, FailsTheStepInWhichAnErrorIsLoggedWithThatErrorAndRemovesOnlyItsOwnOldPictures) {
  ASSERT_THAT(Run("--tour"), EndsWith("exit 0"));
  io::ReplaceFile(folder / "build/tour/mine.png", "keep me");
  // The device's files, not those of the backend, which would rather not start.
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder / "build/data")) {
    if (file.is_regular_file() && file.path().string().find("/backend/") == std::string::npos)
      std::filesystem::resize_file(file, 3);
  }

  const std::string output = Run("--tour");
  EXPECT_THAT(output, AllOf(HasSubstr("FAILED  1"), Not(HasSubstr("passed")), EndsWith("exit 1")));
  // Below the step's line, the error that failed it, and not the one that every start logs.
  const std::string failed = output.substr(std::min(output.find("FAILED  1"), output.size()));
  EXPECT_THAT(failed, AllOf(HasSubstr("[error] The preferences were damaged"), Not(HasSubstr("agentHub not ready"))))
      << output;
  EXPECT_THAT(output.substr(0, output.find("FAILED  1")), Not(HasSubstr("[info]")));
  EXPECT_THAT(Pictures(), testing::ElementsAre(folder / "build/tour/mine.png", testing::_));
}

TEST_F(Sample, StopsWithALineThatSaysSoWhileAnotherInstanceUsesItsDataFolder) {
  const std::filesystem::path data = folder / "build/data";
  const test::TestRuntime runtime;  // The other instance: a runtime on the sample's device.
  sandbox::Device::Install(data);

  EXPECT_EQ(Run("--tour"), fmt::format("sample: Another instance uses the folder '{}'; it must end before this one "
                                       "starts.\nexit 1",
                                       (data / "private").string()));
  EXPECT_FALSE(std::filesystem::exists(data / "backend")) << "it started before it stopped";
}

TEST_F(Sample, ExplainsItsFlagsAndRefusesWrongOnes) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"--help", "--portrait", "exit 0"},
      {"--landscape", "unknown flag '--landscape'", "exit 2"},
      {"--tour zh", "unknown flag 'zh'", "exit 2"},
      {"--lang xx", "--lang takes en, zh, zh-TW or vi, not 'xx'", "exit 2"},
      {"--lang", "--lang needs a value", "exit 2"},
      {"--data --tour", "--data needs a value", "exit 2"},
      {"--faults 1e3", "--faults takes a whole number, not '1e3'", "exit 2"},
      {"--fault-rate 101", "--fault-rate takes a percentage, not '101'", "exit 2"},
      {"--clock 40d", "--clock takes a sign, a whole number and m, h or d, such as +40d, not '40d'", "exit 2"},
      {"--clock +2w", "not '+2w'", "exit 2"},
      {"--play-minutes 10", "--play-minutes takes a whole number from 0 to 9, not '10'", "exit 2"},
      {"--data /dev/null/data", "/dev/null/data", "exit 1"},
  };
  for (const auto& [flags, message, status] : cases) {
    EXPECT_THAT(Run(flags), AllOf(HasSubstr(message), EndsWith(status))) << flags;
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// What the README shows a game writing is the code of the sample or the example, line by line, so that it stays what
// compiles.
TEST(Readme, ShowsOnlyLinesThatTheSampleHolds) {
  namespace fs = std::filesystem;
  std::string sample;
  for (const char* folder : {"sample", "examples"}) {
    for (const auto& file : fs::recursive_directory_iterator(fs::path(ORVALIS_SOURCE) / folder)) {
      if (file.is_regular_file()) sample += io::ReadTextFile(file.path());
    }
  }
  bool inCode = false;
  int shown = 0;
  for (const std::string& line : text::Split(io::ReadTextFile(fs::path(ORVALIS_SOURCE) / "README.md"), '\n')) {
    if (line.starts_with("```")) {
      inCode = line == "```cpp" || line == "```cmake";
    } else if (inCode && !line.empty()) {
      ++shown;
      EXPECT_THAT(sample, HasSubstr(line)) << "the README shows a line that the sample lacks";
    }
  }
  EXPECT_GT(shown, 0);
}

}  // namespace
}  // namespace Orvalis
