/*
 * Checks the rule record itself: how the shared instance is installed, what the built-in default
 * contains, and how rule and holiday files are read into it. Config() returns one shared record
 * and installs the default when none was set, while SetConfig refuses a second record unless
 * forced. GetDefaultConfig builds the default and passes it through the game's handlers. A holiday
 * file is read into a separate type and then applied on top of an existing record.
 */
#include "orvalis/realname/records/real_name_config.h"

#include <gmock/gmock.h>

#include "orvalis/base/json/json.h"
#include "tests/support/test_hub.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::Config::IdentifyType;
using RealName::Config::RealNameConfig;
using RealName::Config::VacationAndWorkdayConfig;

// Gives the tests a console whose errors they can compare, and a start without an installed
// record, on which the first test depends.
struct RuleRecord : Test {
  TestHub hub;
};

TEST_F(RuleRecord, TheFirstReadInstallsTheDefaultRecordOnceWithAnError) {
  const auto first = RealNameConfig::Config();
  const auto second = RealNameConfig::Config();
  EXPECT_EQ(first, second);
  // ElementsAre with one matcher also proves that the second read logged nothing.
  EXPECT_THAT(hub.Console().Errors(), ElementsAre(HasSubstr("访问RealNameConfig的时候没有设置Config")));
  EXPECT_EQ(json::Write(*first), json::Write(*RealNameConfig::GetDefaultConfig()));
}

TEST_F(RuleRecord, ASecondRecordNeedsForce) {
  const auto first = std::make_shared<RealNameConfig>();
  RealNameConfig::SetConfig(first);
  // Refused with an error, not an exception: the first record stays and this one is dropped.
  RealNameConfig::SetConfig(std::make_shared<RealNameConfig>());
  EXPECT_EQ(RealNameConfig::Config(), first);
  EXPECT_THAT(hub.Console().Errors(), ElementsAre(HasSubstr("请勿重复设置RealNameConfig")));

  const auto forced = std::make_shared<RealNameConfig>();
  RealNameConfig::SetConfig(forced, true);
  EXPECT_EQ(RealNameConfig::Config(), forced);
}

TEST_F(RuleRecord, TheGameMayChangeTheDefaultRecordAndItsFailureReachesTheReader) {
  // Handlers receive the record by reference before a reader sees it, so they can change it in
  // place. They add up: the one below joins this one.
  RealNameConfig::OnGetDefaultConfig() += [](RealNameConfig& config) { config.AgeOfAdult = 16; };
  EXPECT_EQ(RealNameConfig::Config()->AgeOfAdult, 16);

  RealNameConfig::OnGetDefaultConfig() += [](RealNameConfig&) { throw std::runtime_error("bad rules"); };
  // Calls GetDefaultConfig directly, because Config() already holds a record and would return it
  // without running the handlers again.
  EXPECT_THROW(RealNameConfig::GetDefaultConfig(), std::runtime_error);
}

// The built-in rules differ from a new record in these members alone, and hold the listed tables.
TEST_F(RuleRecord, TheDefaultRecordDiffersFromANewOneInItsTables) {
  const json::Value fresh = json::ToValue(RealNameConfig());
  const json::Value builtIn = json::ToValue(*RealNameConfig::GetDefaultConfig());
  std::vector<std::string> differing;
  for (const auto& [name, value] : builtIn.AsObject()) {
    // Find is dereferenced without a test, which relies on both values being written from the same
    // type and so having the same member names.
    if (*fresh.AsObject().Find(name) != value) differing.push_back(name);
  }
  EXPECT_THAT(differing,
              UnorderedElementsAre("ChildrenPurchaseLimit", "VocationDays", "WorkingDays", "RemindMinutes",
                                   "IsSavePlayTimePurchaseSingle", "SupportIdentifyType", "LocalCheckThreshold",
                                   "ServerCheckMaxChangeCount", "NeedRequestRealNameOnInit", "UseMaxCacheAge",
                                   "IsSolveDeviceWithAccountCopy"));

  const auto config = RealNameConfig::GetDefaultConfig();
  // The items are lower age, upper age, single limit, monthly limit and the enable switch. From 8
  // to under 16 a payment may be at most 50, with 200 in a month. Comparing text also pins the
  // item names and their order.
  EXPECT_EQ(json::Write(config->ChildrenPurchaseLimit),
            R"([{"Item1":0,"Item2":8,"Item3":0,"Item4":0,"Item5":true},)"
            R"({"Item1":8,"Item2":16,"Item3":50,"Item4":200,"Item5":true},)"
            R"({"Item1":16,"Item2":18,"Item3":100,"Item4":400,"Item5":true}])");
  // Stops the test on a wrong size, so that back() and the index below do not reach outside a
  // list.
  ASSERT_EQ(config->VocationDays.size(), 13U);
  EXPECT_EQ(config->VocationDays.back().dateTime, DateTime(2023, 9, 29));
  // Eight days from 29 September run through 6 October.
  EXPECT_EQ(config->VocationDays.back().days, 8);
  ASSERT_EQ(config->WorkingDays.size(), 14U);
  EXPECT_EQ(config->WorkingDays[5], DateTime(2022, 10, 8));
  EXPECT_TRUE(config->ChildrenPlayDayLimit.empty());
  EXPECT_EQ(config->SupportIdentifyType, IdentifyType::IdCard);
  EXPECT_EQ(config->LocalCheckThreshold.tag, "LocalCheckThresholdTag");
}

TEST_F(RuleRecord, ReadsTheRuleFileFormKeepingNewValuesForMissingMembers) {
  // Dates are ISO text here, while holiday files give Unix seconds. Day 5 becomes Friday, and 9
  // combines the bits 8 and 1, so SupportIdentifyType is tested as a set of flags.
  const auto config = json::Read<RealNameConfig>(
      R"({"AgeOfAdult":16,"RealNameInfoFrom":1,"VocationDays":[{"Item1":"2025-10-01T00:00:00","Item2":8}],)"
      R"("ChildrenPlayDayLimit":[{"Item1":0,"Item2":18,"Item3":5,"Item4":20,"Item5":21,"Item6":true}],)"
      R"("AdditionGotoSceneName":"","SupportIdentifyType":9})");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->AgeOfAdult, 16);
  EXPECT_EQ(config->RealNameInfoFrom, RealName::Config::RealNameInfoFrom::Channel);
  EXPECT_EQ(config->VocationDays.at(0).dateTime, DateTime(2025, 10, 1));
  EXPECT_EQ(config->ChildrenPlayDayLimit.at(0).dayofWeek, DayOfWeek::Friday);
  // An empty text that the file gives is kept as empty, unlike DefaultRealNameSvr, which is
  // missing from the file and stays unset.
  EXPECT_EQ(config->AdditionGotoSceneName, "");
  EXPECT_FALSE(config->DefaultRealNameSvr);
  EXPECT_TRUE(HasFlag(config->SupportIdentifyType, IdentifyType::BirthDay));
  EXPECT_TRUE(config->HeartBeatData.need);
  EXPECT_EQ(config->HeartBeatData.intervalMinute, 5);
}

TEST_F(RuleRecord, AHolidayFileReplacesOnlyTheListsItFills) {
  auto config = RealNameConfig::GetDefaultConfig();
  const auto file = json::Read<VacationAndWorkdayConfig>(R"({"VacationDays":[],"WorkingDays":[1727539200]})");
  file->ApplyTo(*config);
  // An empty list leaves the 13 built-in holidays alone, whereas the filled one replaces all 14
  // working days instead of adding to them.
  EXPECT_EQ(config->VocationDays.size(), 13U);
  // 2024-09-28 16:00 UTC is midnight in the test zone, UTC+8.
  EXPECT_THAT(config->WorkingDays, ElementsAre(DateTime(2024, 9, 29)));

  // Here the working days are missing altogether. 1727712000 is 2024-09-30 16:00 UTC, midnight of
  // 1 October at UTC+8.
  json::Read<VacationAndWorkdayConfig>(R"({"VacationDays":[{"Item1":1727712000,"Item2":7}]})")->ApplyTo(*config);
  ASSERT_EQ(config->VocationDays.size(), 1U);
  EXPECT_EQ(config->VocationDays[0].dateTime, DateTime(2024, 10, 1));
}

}  // namespace
}  // namespace Orvalis::test
