#include "orvalis/common/agents/common_agent.h"

#include "orvalis/common/agents/concrete_log.h"
#include "orvalis/common/config/internal/common_config_manager.h"
#include "orvalis/common/config/internal/current_bundle_version.h"
#include "orvalis/common/storage/concrete_data_file_agent.h"
#include "orvalis/common/storage/concrete_json.h"
#include "orvalis/common/storage/resources_helper.h"

namespace HostCommon {
namespace {

using Orvalis::Common::CommonConfig;

struct HubState {
  static HubState& Current() { return Orvalis::Runtime::Current().Slot<HubState>(); }

  bool IsInit = false;
};

void InstallAgents() {
  Orvalis::Log::LogHelper::Instance().Init(std::make_shared<Wrapper::ConcreteLog>());
  Orvalis::Utils::JsonHelper::Instance().Inject(std::make_shared<Wrapper::ConcreteJson>());
  const auto storage = std::make_shared<Wrapper::ConcreteDataFileAgent>();
  Orvalis::Data::DataHelper::Instance().Init(storage, storage);
  Orvalis::Resources::ResourcesHelper::Instance().Inject(std::make_shared<Wrapper::ConcreteResources>());
}

}  // namespace

void CommonAgent::Init(std::string_view channelName) {
  if (IsInit()) return;
  InstallAgents();

  CommonConfig::SetConfig(CommonConfigManager::CommonConfig());
  const auto config = CommonConfig::Config();
  config->SetGameVersion(CurrentBundleVersion::currentBundleVersion().version);
  if (!channelName.empty()) config->SetChannelName(std::string(channelName));

  HubState::Current().IsInit = true;
}

bool CommonAgent::IsInit() { return HubState::Current().IsInit; }

}  // namespace HostCommon
