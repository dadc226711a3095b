#include "orvalis/service_core/service_core.h"

#include <algorithm>

#include "orvalis/common/agents/concrete_log.h"
#include "orvalis/common/storage/concrete_data_file_agent.h"
#include "orvalis/common/storage/concrete_json.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/device/screen.h"

namespace Orvalis::Services::Core {
namespace {

using CoreKit::Config::DistroInfo;
using CoreKit::Config::GameConfig;
using Policy = RPC::RPCClient::CertificateValidationPolicy;

std::shared_ptr<GameConfig> Required(std::shared_ptr<GameConfig> config) {
  if (!config) throw ArgumentError("The service core needs a game configuration.");
  return config;
}

std::string GameVersionOf(const GameConfig& config) {
  return config.Version.empty() ? device::ApplicationVersion() : config.Version;
}

void InstallFacadeAgents() {
  Libs::LogHelper::Instance().Init(std::make_shared<Libs::ConcreteLog>());
  Libs::LogHelper::SetIsShowLog(true);
  Libs::JsonHelper::Instance().Inject(std::make_shared<Libs::ConcreteJson>());
  const auto storage = std::make_shared<Libs::ConcreteDataFileAgent>();
  Libs::DataHelper::Instance().Init(storage, storage);
}

void RecordGameScreen() {
  const ScreenState now = screen::State();
  const bool isLandscape = WebViewClient::IsLandscape(now.Orientation);
  WebViewClient::SetGameOrientationAndSize(isLandscape ? GameOrientation::LandscapeAuto : GameOrientation::PortraitAuto,
                                           std::max(now.Width, now.Height), std::min(now.Width, now.Height));
}

/// The account pages read the password rule from it.
std::string UserAgentFor(const DistroInfo& distro) {
  const bool wantsComplexPasswords = distro.AdditionalRules && distro.AdditionalRules->UseComplexPasswordCheck;
  return " Qvwv/" + std::string(WebViewClient::Version) + (wantsComplexPasswords ? " ComplexPassword" : "");
}

WebViewClient MakeWebViewClient(const DistroInfo& distro) {
  RecordGameScreen();
  return WebViewClient(std::make_shared<WebviewSetting>(WebviewSetting{.OpenPdns = distro.BuildConfig.usePDns,
                                                                       .IsFullScreen = true,
                                                                       .IsShowToolBar = true,
                                                                       .IsShowSpinnerWhileLoading = true,
                                                                       .UserAgent = UserAgentFor(distro)}));
}

void OnJsMessageReceived(WebViewClient& webView, const JSMessage& message) {
  if (message.Path != "close") return;
  console::Info("received close webview message");
  webView.Close();
}

/// Only a policy's exact name relaxes the check: not its number, and no other spelling.
Policy CertificatePolicyFor(const DistroInfo& distro) {
  const std::string* wanted = distro.BuildConfig.appParams.Find("CAPolicy");
  for (const auto& [name, number] : EnumEntries<Policy>()) {
    if (!wanted || *wanted != name) continue;
    console::Info("caPolicy:" + *wanted);
    return static_cast<Policy>(number);
  }
  return Policy::ValidateOrvalisHosts;
}

Task<> Initialize(AgentAdaptor agents, std::shared_ptr<GameConfig> config, std::shared_ptr<SdkContext> context) {
  co_await agents.EnsureInitialized();
  DistroInfo& distro = config->Distro;
  if (!distro.IsBlendDistro()) co_return;
  if (const auto* channel = distro.SubDistroInfos.Find(agents.AgentHub->callGetChannelId())) {
    context->SetDistroId(channel->Id);
    distro.Id = channel->Id;
  }
}

}  // namespace

OrvalisServiceCore::OrvalisServiceCore(std::string_view endpoint, std::string language,
                                       std::shared_ptr<CoreKit::Config::GameConfig> config)
    : config_(Required(std::move(config))),
      context_(SdkContext::From(config_->Distro.Id, std::move(language), GameVersionOf(*config_), config_->Id)),
      cache_(std::make_shared<SdkCache>(config_->Id)),
      webViewClient_(MakeWebViewClient(config_->Distro)),
      client_(endpoint, config_->Distro.BuildConfig.usePDns, CertificatePolicyFor(config_->Distro)) {
  InstallFacadeAgents();
  webViewClient_.OnJSMessageReceived += OnJsMessageReceived;
}

Task<> OrvalisServiceCore::EnsureInitialized() { return Initialize(agentAdaptor_, config_, context_); }

}  // namespace Orvalis::Services::Core
