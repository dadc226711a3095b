/*
 * Tests the real-name example at two levels. One fixture prepares a running module with known
 * identities and rules and calls the example's functions directly; the other lets the example
 * start the module itself, with rule files packed from the guide, and works the windows as a
 * player. Both use a simulated service and a simulated world, so identities must be made known,
 * and rules put in place, before the step that needs them.
 */
#include "docs/examples/realname.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

#include "orvalis/base/io/file.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/example/host_real_name_wrapper.h"
#include "orvalis/realname/host_common/host_common_wrapper.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/rules/real_name_config_manager.h"
#include "sandbox/backend/real_name_rules.h"
#include "sandbox/player/player.h"
#include "tests/realname/agent/agent_fixture.h"
#include "tools/pack/config_packer.h"

namespace Orvalis::examples {
namespace {

using RealName::EasyRealNameAgent;
using RealName::Config::IdentifyType;
using RealName::Config::RealNameConfig;
using RealName::Config::RealNameConfigManager;

const std::filesystem::path kDocs = ORVALIS_DOCS_FOLDER;

// Starts the world with two verified identities, one born in 1990 and one in 2012, so that the
// tests can submit an adult and a minor.
struct RealNameGuide : testing::Test {
  RealNameGuide() {
    using sandbox::RealNameService;
    world.service.Know(test::ids::kBorn1990,
                       {"王小明", Utils::TimeUtil::Unix(DateTime(1990, 1, 1)), RealNameService::Verdict::Verified});
    world.service.Know(test::ids::kBorn2012,
                       {"王小红", Utils::TimeUtil::Unix(DateTime(2012, 1, 1)), RealNameService::Verdict::Verified});
    world.realName.Rules().UseMaxCacheAge = false;
    // What the rule file of a mainland channel says: minors play on Fridays from 20:00 to 21:00.
    world.realName.Rules().IsOpenPlayTimeAddition = true;
    // The rules are set before Start, and the window is narrow on purpose: the minor's test looks
    // at one moment outside it and one inside.
    world.realName.Rules().ChildrenPlayDayLimit = {{8, 18, DayOfWeek::Friday, 20, 21, true}};
    world.Start();
    // Clears what the start left in the simulated interface, so that a dialog seen later belongs
    // to the test's own submission.
    world.ui.Clear();
  }

  test::AgentWorld world;
};

TEST_F(RealNameGuide, AnAdultMayPlayAndPayWithoutLimit) {
  EXPECT_TRUE(world.Await(SubmitIdentity("王小明", test::ids::kBorn1990)).Success);
  EXPECT_EQ(SecondsToPlay(), RealName::PlayTimePurchaseStrategy::PlayVerdict::kNoLimit);
  EXPECT_TRUE(MayPay(1000));
  // A submitted name is personal data, and this checks that it appears in no line of the console.
  EXPECT_THAT(world.realName.hub.Console().Lines(), testing::Each(testing::Not(testing::HasSubstr("王小明"))));
}

// SecondsToPlay has three kinds of answer: nullopt when play is not allowed now, kNoLimit for an
// adult, and otherwise the seconds left in the window.
TEST_F(RealNameGuide, AMinorIsWarnedAndThenKeptToTheWindowsAndLimits) {
  // Set before the submission, since the age depends on it: someone born on 1 January 2012 is 12
  // on this day.
  RealName::Sundry::RealNameSundry::SetNow(DateTime(2024, 3, 4, 12, 0, 0));  // A Monday, at noon.
  // The task is held and not awaited yet, because it finishes after the warning has been answered.
  // Awaiting it here would leave no chance to answer the dialog.
  const Task<RealName::RealNameResult> submission = SubmitIdentity("王小红", test::ids::kBorn2012);
  world.realName.hub.RunUntil([&] { return !world.ui.Dialogs.empty(); });
  world.ui.Cancel();
  // Cancelling the warning does not undo the identification, which still succeeds.
  EXPECT_TRUE(world.Await(submission).Success);
  EXPECT_EQ(SecondsToPlay(), std::nullopt);
  EXPECT_FALSE(MayPay(1000));
  RealName::Sundry::RealNameSundry::SetNow(DateTime(2024, 3, 8, 20, 15, 0));  // A Friday evening.
  // From 20:15 to the window's end at 21:00 are 45 minutes, so 2700 seconds.
  EXPECT_EQ(SecondsToPlay(), 45 * 60);
}

TEST_F(RealNameGuide, TheLogicAsksTheViewsForItsWindow) {
  int opened = 0;
  ShowRealNameWindowWhenAsked([&] { ++opened; });
  // The event calls its listener directly: the count is checked without running a frame.
  RealName::RealNameUiUtil::ShowRealNameWindowEvent().Raise("logic");
  EXPECT_EQ(opened, 1);
}

/// The fenced block below the line "<!-- examples/FILE -->" of the guide, or a description of why there is none.
std::string ShownFile(const std::string& file) {
  std::istringstream guide(io::ReadTextFile(kDocs / "realname.md"));
  for (std::string line; std::getline(guide, line);) {
    if (line != "<!-- examples/" + file + " -->") continue;
    // Skips the line that opens the fence, whatever language it names.
    std::getline(guide, line);
    std::string shown;
    while (std::getline(guide, line) && line != "```") shown += line + "\n";
    // Each line ends in "\n" here, so the file compared with it must end in a newline as well.
    return shown;
  }
  return "(the guide shows no " + file + ")";
}

/// The module as a game starts it, on the sandbox's servers: the guide's packaged rule file in the package, its
/// served one on the content network, and no wrapper installed yet.
struct RealNameStart : testing::Test {
  RealNameStart() {
    // The members, and with them the world, are built before this body runs. Resetting both
    // wrappers here makes sure that those found after the launch were installed by the example.
    Common::CommonWrapper::SetWrapper(nullptr, true);
    RealName::RealNameWrapper::SetWrapper(nullptr, true);
    // The served holiday list is empty, so the vacation days that a test finds come from the rule
    // file.
    folders.PutHolidays(R"({"VacationDays": [], "WorkingDays": []})");
  }

  // Adds a check to each test of this fixture: the run must have logged no errors. It runs while
  // the members are still alive.
  void TearDown() override { EXPECT_THAT(hub.Console().Errors(), testing::IsEmpty()); }

  // Static, since it is called to initialise the world, while the fixture is still being built.
  static test::HubOptions ContentOn(const sandbox::Server& server) {
    test::HubOptions options;
    options.Settings.RealName.RuleContentUrl = server.Url();
    return options;
  }

  /// Packs a rule file of the guide as `orvalis-pack config` does; the output's name says its wrapping.
  static std::string Pack(const std::string& example, const std::filesystem::path& output) {
    tools::PackConfig(kDocs / "examples" / example, output, {test::kRuleKey, ""});
    return io::ReadTextFile(output);
  }

  void Launch() {
    // Both rule files must be in place before StartRealName: the packaged one where the device
    // looks for it, the served one on the content server. The copy in the data folder is just the
    // packer's output.
    Pack("real_name_rules_packaged.json", device::PackagedFolder() / "rnjax.bytes");
    folders.PutRules(Pack("real_name_rules_served.json", hub.DataFolder() / "RealNameConfig.data"));
    StartRealName();
    // The start goes on over several requests, so the servers run until the module says that it is
    // initialised. One more frame follows before a test looks at the result.
    world.servers.RunThroughRetries([] { return EasyRealNameAgent::IsInit(); });
    hub.Frames(1);
  }

  // The order of these members matters. The content server comes first, as the folders and the
  // world are built from it; the hub refers into the world, and the player runs frames on the hub.
  // They are destroyed in reverse.
  sandbox::Server content;
  sandbox::RealNameRuleFolders folders{content, "demo"};
  test::AgentWorld world{ContentOn(content)};
  test::TestHub& hub = world.realName.hub;
  sandbox::Player player{[this] { hub.Frames(1); }};
};

// Goes the player's way: confirm in the guide window, fill in name and number, confirm the form,
// and wait until the form is gone, which is the sign that the answer has come.
TEST_F(RealNameStart, InstallsTheWrappersAndLeadsThePlayerFromTheGuideThroughTheForm) {
  Launch();
  EXPECT_TRUE(std::dynamic_pointer_cast<HostCommon::Wrapper::HostCommonWrapper>(Common::CommonWrapper::Wrapper()));
  EXPECT_TRUE(std::dynamic_pointer_cast<RealName::Example::HostRealNameWrapper>(RealName::RealNameWrapper::Wrapper()));

  // The service learns the identity before the form is sent, or it would have nothing to verify it
  // against.
  world.service.Know(test::ids::kBorn1990, {"王小明", Utils::TimeUtil::Unix(DateTime(1990, 1, 1)),
                                            sandbox::RealNameService::Verdict::Verified});
  player.Click("RealNameCanvas/RealNameGuideView/panel/info/btn_group/btn_confirm");
  const std::string form = "RealNameCanvas/VerifyRealNameView/panel/content/";
  player.Fill(form + "name/InputField", "王小明");
  player.Fill(form + "id/InputField", test::ids::kBorn1990);
  player.Click(form + "btn_group/btn_confirm");
  world.servers.RunThroughRetries([&] { return !player.Sees("RealNameCanvas/VerifyRealNameView"); });
  EXPECT_TRUE(RealName::PlayerData::PlayerBirthNameData::IsAdult());

  // Kept to compare pointers: a second start that installed a new wrapper of the same type would
  // be noticed.
  const auto wrapper = RealName::RealNameWrapper::Wrapper();
  StartRealName();
  EXPECT_EQ(RealName::RealNameWrapper::Wrapper(), wrapper) << "a second start changes nothing";
}

TEST_F(RealNameStart, TheChannelsServedRulesTakeThePlaceOfItsPackagedOnes) {
  for (const char* file : {"real_name_rules_packaged.json", "real_name_rules_served.json"}) {
    // The guide shows both files in full, and the test then runs on the same files, so the values
    // below are also those the reader sees.
    EXPECT_EQ(ShownFile(file), io::ReadTextFile(kDocs / "examples" / file)) << file;
  }
  Launch();
  // Two views of the rules are compared. This one holds the served choice, with IdCard and
  // BirthDay, while the manager's own still holds the packaged one, with IdCard alone.
  const auto rules = RealNameConfig::Config();
  EXPECT_EQ(rules->SupportIdentifyType, IdentifyType::IdCard | IdentifyType::BirthDay);
  // The sizes are asserted because the elements are indexed right after.
  ASSERT_EQ(rules->ChildrenPlayDayLimit.size(), 3u);
  EXPECT_EQ(rules->ChildrenPlayDayLimit[0].dayofWeek, DayOfWeek::Friday);
  ASSERT_EQ(rules->VocationDays.size(), 1u);
  EXPECT_EQ(rules->VocationDays[0].dateTime, DateTime(2026, 10, 1));
  EXPECT_EQ(rules->VocationDays[0].days, 7);
  // The packaged choice, which holds until the download and wherever the served file has no set for the channel.
  EXPECT_EQ(RealNameConfigManager::RealNameConfig()->SupportIdentifyType, IdentifyType::IdCard);
  // A set for another channel is found by its name, and there the whole function is switched off.
  const auto abroad = RealNameConfigManager::HostRealNameConfigData().Find("abroad");
  ASSERT_TRUE(abroad);
  EXPECT_FALSE(abroad->IsOpenRealNameTotalFunction);
}

}  // namespace
}  // namespace Orvalis::examples
