#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/async/observable.h"
#include "orvalis/common/storage/sdk_cache.h"
#include "orvalis/native_bridge/config/game_config.h"
#include "orvalis/service_clients/player/gift_code_client.h"
#include "orvalis/service_clients/player/questionnaire_client.h"
#include "orvalis/service_clients/startup/configurator_client.h"
#include "orvalis/service_clients/startup/time_client.h"
#include "orvalis/service_core/native/agent_adaptor.h"
#include "orvalis/service_core/requests/sdk_context.h"
#include "orvalis/service_core/requests/sdk_http_client.h"
#include "orvalis/service_core/results.h"
#include "orvalis/service_core/web_view/web_view_client.h"

namespace Orvalis::Services::Core {

struct ORVALIS_API OrvalisServiceCoreOptions {
  /// The core does not read it: the distribution's `usePDns` decides.
  bool EnableCustomDNSResolver = false;
};

/// What every service module stands on: the request context, the shared HTTP client, the cache, the agent hub and the
/// web view; and the game's own calls to the backend. Create and end it on the main thread. To start it:
///
///     OrvalisServiceCore core(endpoint, "English", config);
///     core.Context().PrepareHttpClient(core.Client().Client().AsHttpClient());
///     co_await core.EnsureInitialized();
///
/// Its streams are cold: each subscription sends a request, which disposing does not cancel, and gets one value on the
/// pool. They may be made on any thread, and they and the tasks may outlive the core.
class ORVALIS_API OrvalisServiceCore {
 public:
  /// Also gives the service core's log, JSON and storage facades their agents. `config` stays shared with the caller.
  /// Throws `ArgumentError` if it is null, and `FormatError` for a malformed endpoint.
  OrvalisServiceCore(std::string_view endpoint, std::string language,
                     std::shared_ptr<CoreKit::Config::GameConfig> config);

  /// Waits for the agent hub, and goes on without it after 14.5 s. A blended distribution then takes the id of its
  /// channel, in the configuration and the context; only the question for that channel can fail.
  Task<> EnsureInitialized();

  SdkContext& Context() const { return *context_; }
  SdkCache& Cache() const { return *cache_; }
  const OrvalisSdkHttpClient& Client() const { return client_; }
  const Core::AgentAdaptor& AgentAdaptor() const { return agentAdaptor_; }
  const std::shared_ptr<CoreKit::Config::GameConfig>& GameConfig() const { return config_; }
  /// A page closes it with the message "close".
  Core::WebViewClient& WebViewClient() { return webViewClient_; }

  /// Fails with what the request failed with, or for a reply that is no time.
  Observable<DateTimeOffset> GetUtcDateTimeFromRemoteServer() const;
  /// A failed request is an `InternalError`; a cancelled one, or a reply that is no time, an `UnknownError`.
  Observable<GetUtcDateTimeResult> GetUtcDateTimeFromRemoteServerV2() const;

  /// Those that are available at `serverTime`, both ends included. A failed request is an `InternalError`, a cancelled
  /// one an `UnknownError`.
  Observable<FetchAnnouncementsResult> FetchAnnouncements(DateTimeOffset serverTime) const;

  /// The remote configuration as a `T`. JSON of another shape is a `JsonSerializationError`; all else that goes wrong,
  /// the request included, is an `UnknownError`.
  template <class T>
  Observable<FetchConfigurationsResult<T>> FetchServerDynamicConfig() const {
    using Outcome = FetchConfigurationsResult<T>;
    return FetchConfigurationText()
        .Map([](const std::string& text) { return Outcome::Ok(json::Read<T>(text).value_or(T())); })
        .Catch([](const std::exception_ptr& error) {
          return Observable<Outcome>::Just(Outcome::Err(ConfigurationFailure(error)));
        });
  }

  /// Redeems a gift code for the signed-in player.
  Observable<ExchangeGiftCodeResult> ExchangeAsync(std::string giftCode) const;

  /// The signed-in player's own link to a questionnaire. Both fail with what the request failed with.
  Task<Questionnaire::V1::QuestionnaireInfo> GetQuestionnaireAsync(std::string url) const;
  Observable<std::string> GetQuestionnaire(std::string url) const;

  /// A yes is remembered for the session; a failure is logged and counts as a no. Subscribe on the main thread, where
  /// the answer arrives too.
  Observable<bool> IsAnswered(std::string url) const;

  /// Asks anew each time. Any failure is a warning in the log, and allows everything.
  Task<DistroSetting> SyncDistroSetting() const;

  // These compare the readings as they are, whatever their kinds.

  /// Whether the second is at least 24 hours after the first.
  static bool HasPassedOneDay(DateTime utcTime1, DateTime utcTime2);
  /// Whether the first is later than the second, on the same date.
  static bool IsAfterAndSameDay(DateTime utcTime1, DateTime utcTime2);
  /// Weeks begin on Monday.
  static bool IsInSameWeek(DateTime utcTime1, DateTime utcTime2);

 private:
  /// A service's client on the shared HTTP client, made at its first use.
  template <class Service>
  class OnDemand {
   public:
    std::shared_ptr<Service> Get(const OrvalisSdkHttpClient& shared) const {
      std::call_once(made_, [&] { service_ = std::make_shared<Service>("", shared.Client().AsHttpClient()); });
      return service_;
    }

   private:
    mutable std::once_flag made_;
    mutable std::shared_ptr<Service> service_;
  };

  auto GetAnnouncementClient() const { return announcement_.Get(client_); }
  auto GetConfiguratorClient() const { return configurator_.Get(client_); }
  auto GetGiftCodeClient() const { return giftCode_.Get(client_); }
  auto GetQuestionnaireClient() const { return questionnaire_.Get(client_); }
  auto GetTimeClient() const { return time_.Get(client_); }

  Observable<std::string> FetchConfigurationText() const;
  static Failure<FetchConfigurationsErrorKind> ConfigurationFailure(const std::exception_ptr& error);

  const std::shared_ptr<CoreKit::Config::GameConfig> config_;
  const std::shared_ptr<SdkContext> context_;
  const Core::AgentAdaptor agentAdaptor_;
  const std::shared_ptr<SdkCache> cache_;
  Core::WebViewClient webViewClient_;
  const OrvalisSdkHttpClient client_;

  OnDemand<Announcement::V1::AnnouncementClient> announcement_;
  OnDemand<Configurator::V1::ConfiguratorClient> configurator_;
  OnDemand<GiftCode::V1::GiftCodeClient> giftCode_;
  OnDemand<Questionnaire::V1::QuestionnaireClient> questionnaire_;
  OnDemand<ServerTime::V1::TimeClient> time_;
};

}  // namespace Orvalis::Services::Core
