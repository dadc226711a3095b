/*
 * Measures what the real-name module costs a game for a limited minor, both in the periodic tick
 * and in the frames between ticks. StartedModule wires the module to a local server, a simulated
 * device and a folder of its own, and runs its start to the end. The tick bench fills a month of
 * sessions and compares an update with one atomic write of the same amount of data. The frame
 * bench pushes the next tick far away and then counts allocations and looks for file writes.
 */
#include <filesystem>
#include <random>
#include <string>

#include "bench/support/figures.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/io/file.h"
#include "orvalis/common/agents/concrete_log.h"
#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/storage/concrete_data_file_agent.h"
#include "orvalis/common/storage/concrete_json.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/storage/json_helper.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/host/host_real_name.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_data_save_path.h"
#include "sandbox/device/device.h"
#include "sandbox/rpc/real_name_service.h"
#include "sandbox/rpc/rpc_server.h"

namespace Orvalis::bench {
namespace {

using RealName::EasyRealNameAgent;
using RealName::Config::RealNameConfig;
using RealName::PlayerData::PlayerBirthNameData;
using RealName::PlayerData::PlayTimePurchaseData;
using Utils::TimeUtil;

class Device final : public Common::CommonWrapper {
 public:
  std::string ChannelName_DeviceId() const override { return "bench_device"; }
};

/// A folder of its own for the records, gone afterwards.
struct Folder {
  // The random number keeps runs apart, so that none finds the records of another.
  Folder()
      : Path(std::filesystem::temp_directory_path() /
             ("orvalis-realname-bench-" + std::to_string(std::random_device()()))) {}
  ~Folder() { std::filesystem::remove_all(Path); }
  std::filesystem::path Path;
};

/// A runtime, a folder for the records and a loopback SDK server, with the module started on them: the common hub's
/// agents, rules that limit a 12-year-old who may always play, and the agent.
class StartedModule {
 public:
  StartedModule() {
    server_.StopRecording();
    sandbox::Device::Install(folder_.Path / "device", [](auto...) {});
    Log::LogHelper::Instance().Init(std::make_shared<HostCommon::Wrapper::ConcreteLog>());
    Utils::JsonHelper::Instance().Inject(std::make_shared<HostCommon::Wrapper::ConcreteJson>());
    const auto storage = std::make_shared<HostCommon::Wrapper::ConcreteDataFileAgent>();
    // One object serves both of the roles that Init asks for.
    Data::DataHelper::Instance().Init(storage, storage);
    Common::CommonWrapper::SetWrapper(std::make_shared<Device>(), true);
    RealName::PlayerData::RealNameDataSavePath::SetSavePath(folder_.Path);

    auto config = RealNameConfig::GetDefaultConfig();
    // The settings are made on the default configuration before it is handed over, so rules not
    // named here keep their defaults.
    config->IsOpenRealNameTotalFunction = true;
    config->IsOpenPlayTimeAddition = true;
    config->LimitChildrenPlay = false;
    // The port can be read here because server_ is a member and is built before this body.
    config->DefaultRealNameSvr = "127.0.0.1:" + std::to_string(server_.Port());
    RealNameConfig::SetConfig(config, true);
    PlayerBirthNameData::Data()->BirthUnix = TimeUtil::Unix(DateTime(2012, 1, 1));

    // The start is polled instead of waited for, since this thread has to run the main queue
    // itself. A blocking wait would leave steps queued there undone.
    const Task<> start = EasyRealNameAgent::Start();
    while (!start.IsDone()) Runtime::Current().RunMainQueue();
  }

  const std::filesystem::path& FolderPath() const { return folder_.Path; }

 private:
  // The order counts: service_ is built on server_, and destruction runs backwards, so the folder
  // goes first and the server last.
  sandbox::RpcServer server_;
  sandbox::RealNameService service_{server_};
  Runtime runtime_;
  Folder folder_;
};

/// Ten sessions a day over the last 31 days, and the current one.
void FillMonth() {
  auto record = std::make_shared<PlayTimePurchaseData>();
  const std::int64_t now = TimeUtil::Unix(DateTime::Now());
  // Days count down so that the sessions are appended from oldest to newest.
  for (std::int64_t day = 30; day >= 0; --day) {
    for (std::int64_t session = 0; session < 10; ++session) {
      // Each session fills the first 300 seconds of a 600-second slot. For day 30 and session 0
      // this gives now - 2,678,000, which is 400 seconds inside 31 days; for day 0 and session 9
      // it gives now - 80,600, so no session lies in the future.
      const std::int64_t start = now - day * 86400 + session * 600 - 86000;
      record->PlayedTime.emplace_back(start, start + 300);
    }
  }
  OrderedMap<std::string, std::shared_ptr<PlayTimePurchaseData>> records;
  records.insert_or_assign(PlayTimePurchaseData::DataKey(), record);
  PlayTimePurchaseData::SetAllData(std::move(records));
}

ORVALIS_BENCH(MinorsTick) {
  const StartedModule module;
  FillMonth();
  // One tick beforehand puts the filled month on disk, so that the file read below has the size
  // that later ticks deal with.
  EasyRealNameAgent::Update();

  const std::filesystem::path file = PlayTimePurchaseData::SaveFolder() / "PlayTimePurchaseDatas.json";
  const std::string content = io::ReadTextFile(file);
  // Lies in the module's folder and is removed with it.
  const std::filesystem::path copy = module.FolderPath() / "same-size.json";
  // The loop ends only at exactly zero, so the count must not be negative.
  const Loop tick = [](std::int64_t count) {
    while (count--) EasyRealNameAgent::Update();
  };
  const Loop write = [&](std::int64_t count) {
    while (count--) io::ReplaceFile(copy, content);
  };
  Report("A minor's tick with 31 days of sessions, over one atomic write of a file of that size", Ratio(tick, write),
         1.5, "x");
}

ORVALIS_BENCH(FrameBetweenTicks) {
  const StartedModule module;
  // Created after the module and so destroyed before it.
  Engine engine;
  engine.Frame(TimeSpan::FromMilliseconds(20));
  const auto host = RealName::HostRealName::Inst();
  // A tick is due every five seconds of real time; these frames fall between two.
  host->RefleshRealNameLogicInterval = 3600;
  for (int i = 0; i < 3; ++i) engine.Frame(TimeSpan::FromMilliseconds(20));
  // Throws if the file does not exist, so the bench cannot pass without a record to watch.
  const auto written =
      std::filesystem::last_write_time(PlayTimePurchaseData::SaveFolder() / "PlayTimePurchaseDatas.json");
  const double allocations = Allocations([&] {
    for (int i = 0; i < 100; ++i) engine.Frame(TimeSpan::FromMilliseconds(20));
  });
  const bool untouched =
      std::filesystem::last_write_time(PlayTimePurchaseData::SaveFolder() / "PlayTimePurchaseDatas.json") == written;
  // Both conditions share one figure: 5 allocations in the 100 frames give 0.05, and a changed
  // file adds 1, so either one exceeds the limit of 0.
  Report("Allocations and file writes in a frame between ticks", allocations / 100 + (untouched ? 0 : 1), 0);
}

}  // namespace
}  // namespace Orvalis::bench
