#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/json/value.h"
#include "orvalis/service_clients/pipeline/service_client.h"

namespace Orvalis::Agreement::V1 {

struct ORVALIS_API Agreement {
  std::optional<std::string> Name{};
  std::optional<std::string> Url{};
  bool IsAuthorized = false;

  static constexpr auto kFields =
      std::tuple{json::Field("name", &Agreement::Name).Optional(), json::Field("url", &Agreement::Url).Optional(),
                 json::Field("isAuthorized", &Agreement::IsAuthorized).NoNull()};
};

struct ORVALIS_API AgreementInfo {
  std::optional<std::string> Id{};
  std::optional<std::string> GameVersion{};
  std::optional<std::vector<Agreement>> Agreements{};
  /// Any JSON, as it came; null when there is none.
  json::Value ModalConfig{};

  static constexpr auto kFields = std::tuple{json::Field("id", &AgreementInfo::Id).Optional(),
                                             json::Field("gameVersion", &AgreementInfo::GameVersion).Optional(),
                                             json::Field("agreements", &AgreementInfo::Agreements).Optional(),
                                             json::Field("modalConfig", &AgreementInfo::ModalConfig).Optional()};
};

/// Fetches the agreements that a player is asked to accept, by either method.
class ORVALIS_API AgreementClient : public Services::ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  /// The consent flow fetches the agreements' pages through it.
  using ServiceClient::HttpClient;

  virtual Task<AgreementInfo> AgreementsGetAsync(std::stop_token stop = {});
  virtual Task<AgreementInfo> AgreementsPostAsync(std::stop_token stop = {});
};

}  // namespace Orvalis::Agreement::V1
