#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/accounts/sdk/account_sdk.h"
#include "orvalis/accounts/sdk/account_sdk_config.h"
#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/http/client.h"
#include "orvalis/base/json/codec.h"
#include "orvalis/launcher/sdk/announcement_data.h"
#include "orvalis/native_bridge/config/game_config.h"
#include "orvalis/service_clients/mail/mail.h"
#include "orvalis/service_core/privacy/agreement_client.h"
#include "orvalis/service_core/service_core.h"

namespace Generated::OrvalisSdkClient {

/// The process's one entry to the backend's services: the service core on the shared HTTP client, with the account
/// module and the agreement client added on request. It starts on `BuildSettings::ServiceApiUrl`; a start on an empty
/// or bad one fails with a `FormatError` that names the setting.
///
///     const auto service = co_await OrvalisService::Bootstrap(device::SystemLanguage());
///     service->AddAccountsIntegration();
///     const std::string patch = co_await service->FetchHotFixURL();
///
/// Start it and add to it on the main thread. Once made it lives as long as the runtime.
class ORVALIS_API OrvalisService {
 public:
  using GameConfig = CoreKit::Config::GameConfig;
  using ServiceCore = Orvalis::Services::Core::OrvalisServiceCore;
  using AccountSdk = Orvalis::Services::Accounts::AccountSdk;
  using AccountSdkConfigBuilder = Orvalis::Services::Accounts::AccountSdkConfigBuilder;
  using AgreementClient = Orvalis::Services::Core::AgreementClient;
  using Mail = Orvalis::Services::Accounts::Features::Mail;
  using Announcements = std::vector<AnnouncementData>;

  /// How long any request on the shared HTTP client may take.
  static constexpr Orvalis::TimeSpan kRequestTimeout = Orvalis::TimeSpan::FromSeconds(10);
  /// The most bytes that a header of `AddContext` may hold, name and value together: half the 8 KiB that many servers
  /// take for all of a request's headers, which leaves room for the context's own and the request's.
  static constexpr std::size_t kLongestContextHeader = 4096;

  // The three ways to start. Only the first call makes the service: any later one completes at once with it, also
  // while the first still waits, and ignores its own arguments. The service exists as soon as the first call returns;
  // the task completes once the core has waited for the agent hub, and fails if that fails, which leaves the service
  // as it is. A missing configuration, or a language longer than `SdkContext::kLongestGameLang`, fails the task and
  // makes no service. `language` is a language's English name: "Chinese".

  /// With the packaged distribution configuration.
  static Orvalis::Task<std::shared_ptr<OrvalisService>> Bootstrap(std::string language);
  /// With the configuration in the text resource at `src`.
  static Orvalis::Task<std::shared_ptr<OrvalisService>> Bootstrap(std::string_view src, std::string language);
  static Orvalis::Task<std::shared_ptr<OrvalisService>> Bootstrap(std::shared_ptr<GameConfig> config,
                                                                  std::string language);

  /// The service, or null before the first bootstrap.
  static std::shared_ptr<OrvalisService> Sdk();
  /// The same, but before the bootstrap it logs an error and throws `InvalidOperationError`.
  static std::shared_ptr<OrvalisService> GetSdk();

  OrvalisService(const OrvalisService&) = delete;
  OrvalisService& operator=(const OrvalisService&) = delete;

  /// Shared with the core and the account module, which may change it.
  const std::shared_ptr<GameConfig>& Config() const { return config_; }
  const std::shared_ptr<ServiceCore>& Core() const { return core_; }
  /// Null until `AddAccountsIntegration`.
  const std::shared_ptr<AccountSdk>& Accounts() const { return accounts_; }
  /// Null until `AddAgreementIntegration`.
  const std::shared_ptr<AgreementClient>& Agreement() const { return agreement_; }
  /// Kept here for the game, which makes it; the library never does.
  const std::shared_ptr<Mail>& GetMail() const { return mail_; }
  void SetMail(std::shared_ptr<Mail> mail) { mail_ = std::move(mail); }

  /// Starts the account module on the core, or starts it afresh: see `AccountSdk::Bootstrap`.
  OrvalisService& AddAccountsIntegration();
  /// The same, after `buildOptions` has adjusted the configuration's account rules.
  OrvalisService& AddAccountsIntegration(const std::function<void(AccountSdkConfigBuilder&)>& buildOptions);
  /// Makes an agreement client on the shared HTTP client, and hands it and the core's web view to the consent flow.
  OrvalisService& AddAgreementIntegration();

  /// The language that requests name. The account module keeps its own: see `AccountSdk::SwitchLanguage`. Throws
  /// `ArgumentOutOfRangeError`, and changes nothing, for one longer than `SdkContext::kLongestGameLang`.
  OrvalisService& SwitchCoreLanguage(std::string language);
  /// Puts `value` in place of the default header `key` of every request from now on. Throws, and changes nothing:
  /// `FormatError` for a header that cannot be sent, such as a key that is no HTTP token or a value with a line break,
  /// and `ArgumentOutOfRangeError`, naming the key and the limit, for one longer than `kLongestContextHeader`. The
  /// context's own headers take their value back when it changes.
  void AddContext(std::string_view key, std::string_view value);
  /// The converters that the service's records need of a serializer of their own.
  static void AddEssentialConverters(Orvalis::json::Settings& settings);

  /// The remote configuration's "Hotfix" "cdn" entry: where the current patch lies. Empty when the configuration has
  /// none, or cannot be had.
  Orvalis::Task<std::string> FetchHotFixURL() const;
  /// Those that are available at the server's time, sorted by kind; those of one kind in the server's order. A failed
  /// announcement request gives none. Fails if the server's time cannot be had, or an `Html` payload is not an object
  /// of texts with a "meshPro" entry. It resumes on the caller's context.
  Orvalis::Task<Announcements> FetchAnnouncements() const;

 private:
  OrvalisService(std::shared_ptr<GameConfig> config, std::string language);

  const std::shared_ptr<GameConfig> config_;
  const std::shared_ptr<ServiceCore> core_;
  const std::shared_ptr<Orvalis::http::Client> httpClient_;
  std::shared_ptr<AccountSdk> accounts_;
  std::shared_ptr<AgreementClient> agreement_;
  std::shared_ptr<Mail> mail_;
};

}  // namespace Generated::OrvalisSdkClient
