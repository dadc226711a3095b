// The real-name records as a device keeps them, a file each, read on first use and repaired, and then asked what the
// limits ask of them. The same bytes stand in both files.
#include "fuzz/support/fuzz_host.h"
#include "orvalis/base/error.h"
#include "orvalis/common/agents/concrete_log.h"
#include "orvalis/common/storage/concrete_data_file_agent.h"
#include "orvalis/common/storage/concrete_json.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/player_birth_name_data.h"

using namespace Orvalis;
using namespace Orvalis::RealName::PlayerData;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartHost();
  // The module keeps its records through the common hub's storage and log, which a game's start installs.
  Log::LogHelper::Instance().Init(std::make_shared<HostCommon::Wrapper::ConcreteLog>());
  Utils::JsonHelper::Instance().Inject(std::make_shared<HostCommon::Wrapper::ConcreteJson>());
  const auto storage = std::make_shared<HostCommon::Wrapper::ConcreteDataFileAgent>();
  Data::DataHelper::Instance().Init(storage, storage);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ByteView input = fuzz::AsBytes(data, size);
  fuzz::WriteInput(PlayerBirthNameData::SaveFolder() / "PlayerBirthNameDatas.json", input);
  fuzz::WriteInput(PlayTimePurchaseData::SaveFolder() / "PlayTimePurchaseDatas.json", input);

  for (const auto& [key, record] : PlayerBirthNameData::AllData()) {
    (void)record->GetBirthday();
    (void)record->GetRealAge();
    (void)record->ToLogString();
  }
  (void)PlayerBirthNameData::Age();
  (void)PlayerBirthNameData::PlayerType();
  (void)PlayerBirthNameData::CanChangeRealName();

  for (const auto& [key, record] : PlayTimePurchaseData::AllData()) (void)record->CurrectPlayTime();
  (void)PlayTimePurchaseData::GetMonthPay();
  (void)PlayTimePurchaseData::GetDailyPlayTime();

  PlayerBirthNameData::Clear();
  PlayTimePurchaseData::Clear();
  // A file that was set aside as damaged goes too, or each input would leave one more to step over.
  std::filesystem::remove_all(PlayerBirthNameData::SaveFolder());
  std::filesystem::remove_all(PlayTimePurchaseData::SaveFolder());
  return 0;
}
