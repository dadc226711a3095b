#include <gmock/gmock.h>

#include <thread>

#include "orvalis/common/agents/concrete_log.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/storage/concrete_json.h"
#include "tests/support/test_engine.h"

namespace Orvalis::test {
namespace {

using namespace testing;
namespace Libs = Services::Core::Libs;

struct Logs : Test {
  Logs() {
    common.Init(std::make_shared<HostCommon::Wrapper::ConcreteLog>());
    core.Init(std::make_shared<Libs::ConcreteLog>());
  }

  TestEngine engine;
  Log::LogHelper& common = Log::LogHelper::Instance();
  Libs::LogHelper& core = Libs::LogHelper::Instance();
};

TEST_F(Logs, FindRecordsByKeywordAndTagInTheirOwnFamilyOnly) {
  common.Log("plain");
  common.LogWarning("by text", "net");
  common.LogError(404, 7);

  EXPECT_THAT(common.FindLog("text"), ElementsAre("by text"));
  EXPECT_THAT(common.FindLog("Text"), IsEmpty());
  EXPECT_THAT(common.FindTagLog("net"), ElementsAre("by text"));
  EXPECT_THAT(common.FindTagLog(7), ElementsAre("404"));
  EXPECT_THAT(common.FindTagLog(""), ElementsAre("plain", "404"));
  EXPECT_THAT(common.FindTagLog(-1), ElementsAre("plain", "by text"));
  EXPECT_THAT(core.GetAllLog(), IsEmpty());

  common.ClearLog();
  EXPECT_THAT(common.GetAllLog(), IsEmpty());
}

TEST_F(Logs, EchoOnlyWhereShowingIsOn) {
  Libs::LogHelper::SetIsShowLog(true);
  common.LogError("hidden");
  core.Log("info");
  core.LogWarning("warning");
  Common::LogOf<Common::AccountFamily>().LogError("error");

  EXPECT_THAT(engine.Console().Infos(), ElementsAre("info"));
  EXPECT_THAT(engine.Console().Warnings(), ElementsAre("warning"));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre("error"));
}

TEST_F(Logs, OnlyTheCommonStoreStartsAfreshAfter201Records) {
  {
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < 3; ++writer) {
      writers.emplace_back([&] {
        for (int i = 0; i < 67; ++i) {
          common.Log(i);
          core.Log(i);
        }
      });
    }
  }
  EXPECT_THAT(common.GetAllLog(), SizeIs(201));

  common.Log("next");
  core.Log("next");
  EXPECT_THAT(common.GetAllLog(), ElementsAre("next"));
  EXPECT_THAT(core.GetAllLog(), SizeIs(202));
}

TEST_F(Logs, ReadRecordsBackEachInItsOwnWay) {
  Utils::JsonHelper::Instance().Inject(std::make_shared<HostCommon::Wrapper::ConcreteJson>());
  Libs::JsonHelper::Instance().Inject(std::make_shared<Libs::ConcreteJson>());
  Log::LogHelper::SetIsShowLog(true);
  Libs::LogHelper::SetIsShowLog(true);

  for (Log::ILog* log : std::initializer_list<Log::ILog*>{&common, &core}) {
    log->ReadLog(R"([{"logType": 1, "Tag1": "net", "Tag2": 7, "data": "old", "UnixTick": 5}])");
    log->ReadLog("null");
    EXPECT_THROW(log->ReadLog(R"([{"data": "good"}, 3])"), json::Error);
    EXPECT_THAT(log->GetAllLog(), ElementsAre("old"));
  }
  EXPECT_THAT(common.FindTagLog("net"), IsEmpty());
  EXPECT_THAT(core.FindTagLog("net"), ElementsAre("old"));
  EXPECT_THAT(engine.Console().Warnings(), ElementsAre("old"));
}

TEST_F(Logs, KeepTheirFirstAgentUnlessForced) {
  common.Log("first");
  common.Init(std::make_shared<HostCommon::Wrapper::ConcreteLog>());
  EXPECT_THAT(common.GetAllLog(), ElementsAre("first", StartsWith("请勿重复设置log代理")));

  common.Init(nullptr, true);
  common.LogError("dropped");
  EXPECT_THAT(common.GetAllLog(), IsEmpty());
}

}  // namespace
}  // namespace Orvalis::test
