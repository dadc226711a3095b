#include "orvalis/launcher/sdk/orvalis_service.h"

#include <fmt/core.h>

#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"
#include "orvalis/base/http/headers.h"
#include "orvalis/base/http/uri.h"
#include "orvalis/common/converters/long_to_string_converter.h"
#include "orvalis/common/converters/numeric_dictionary_converter.h"
#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "orvalis/net/rpc/rpc_client.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/service_core/config/config_manager.h"
#include "orvalis/service_core/privacy/privacy_view_manager.h"

namespace Generated::OrvalisSdkClient {
namespace {

using namespace Orvalis;

/// The runtime's one service.
struct Instance {
  std::shared_ptr<OrvalisService> Service;
};

std::shared_ptr<OrvalisService>& Current() { return Runtime::Current().Slot<Instance>().Service; }

/// The services' address from the build settings. A bad one is named here, since the URL's own error cannot say
/// where the URL came from.
std::string ServiceApiUrl() {
  std::string url = BuildSettings::Current().ServiceApiUrl;
  try {
    static_cast<void>(http::Uri::Parse(url));
  } catch (const FormatError& error) {
    throw FormatError("The build setting ServiceApiUrl is wrong. " + error.Message(), std::current_exception());
  }
  return url;
}

}  // namespace

OrvalisService::OrvalisService(std::shared_ptr<GameConfig> config, std::string language)
    : config_(std::move(config)),
      core_(std::make_shared<ServiceCore>(ServiceApiUrl(), std::move(language), config_)),
      httpClient_(core_->Context().PrepareHttpClient(core_->Client().Client().AsHttpClient())) {
  httpClient_->SetTimeout(kRequestTimeout);
  // Also for the clients that others make without a check of their own, such as the patch download's.
  RPC::RPCClient::InstallGlobalStrictOrvalisCertificateValidation();
}

Task<std::shared_ptr<OrvalisService>> OrvalisService::Bootstrap(std::string language) {
  if (Current()) return Task<std::shared_ptr<OrvalisService>>::Completed(Current());
  try {
    return Bootstrap(CoreKit::Config::SdkConfigManager::gameConfig(), std::move(language));
  } catch (...) {
    return Task<std::shared_ptr<OrvalisService>>::Failed(std::current_exception());
  }
}

Task<std::shared_ptr<OrvalisService>> OrvalisService::Bootstrap(std::string_view src, std::string language) {
  if (Current()) return Task<std::shared_ptr<OrvalisService>>::Completed(Current());
  return Bootstrap(Services::Core::ConfigManager::From(src), std::move(language));
}

Task<std::shared_ptr<OrvalisService>> OrvalisService::Bootstrap(std::shared_ptr<GameConfig> config,
                                                                std::string language) {
  // All up to the wait runs inside the call, so that a second bootstrap on the main thread finds the service.
  if (const auto service = Current()) co_return service;
  if (!config) throw ArgumentError("The service cannot start without a game configuration.");
  const std::shared_ptr<OrvalisService> service(new OrvalisService(std::move(config), std::move(language)));
  Current() = service;
  co_await service->core_->EnsureInitialized();
  co_return service;
}

std::shared_ptr<OrvalisService> OrvalisService::Sdk() { return Current(); }

std::shared_ptr<OrvalisService> OrvalisService::GetSdk() {
  if (auto service = Current()) return service;
  constexpr const char* kStartFirst = "先调用初始化";
  console::Error(kStartFirst);
  throw InvalidOperationError(kStartFirst);
}

OrvalisService& OrvalisService::AddAccountsIntegration() {
  accounts_ = AccountSdk::Bootstrap({core_, config_});
  return *this;
}

OrvalisService& OrvalisService::AddAccountsIntegration(
    const std::function<void(AccountSdkConfigBuilder&)>& buildOptions) {
  accounts_ = AccountSdk::Bootstrap({core_, AccountSdkConfigBuilder::Build(config_, buildOptions)});
  return *this;
}

OrvalisService& OrvalisService::AddAgreementIntegration() {
  agreement_ = std::make_shared<AgreementClient>("", core_->Client().Client().AsHttpClient());
  const auto consent = Services::Core::PrivacyViewManager::Instance();
  consent->SetCommonHttpClient(agreement_);
  consent->SetWebClient(&core_->WebViewClient());
  return *this;
}

OrvalisService& OrvalisService::SwitchCoreLanguage(std::string language) {
  core_->Context().SetGameLang(std::move(language));
  return *this;
}

void OrvalisService::AddContext(std::string_view key, std::string_view value) {
  // Servers answer a longer header with an error, or not at all, and then every request would fail. A header that
  // cannot be sent at all is the edit's to refuse, and its key no text to quote.
  if (http::Headers::IsValid(key, value) && key.size() + value.size() > kLongestContextHeader) {
    constexpr std::size_t kShownKey = 40;
    const std::string shown = key.size() > kShownKey ? std::string(key.substr(0, kShownKey)) + "..." : std::string(key);
    throw ArgumentOutOfRangeError(
        fmt::format("The context header {} holds {} bytes with its name; a header holds at most {}.", shown,
                    key.size() + value.size(), kLongestContextHeader));
  }
  httpClient_->EditDefaultHeaders([&](http::Headers& headers) {
    headers.Remove(key);
    headers.Add(key, value);
  });
}

void OrvalisService::AddEssentialConverters(json::Settings& settings) {
  settings.Converters.push_back(std::make_shared<Services::Core::LongToStringConverter>());
  settings.Converters.push_back(std::make_shared<Services::Core::NumericDictionaryConverter>());
}

}  // namespace Generated::OrvalisSdkClient
