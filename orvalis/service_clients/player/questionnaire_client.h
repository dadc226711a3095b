/*
 * Declares a client that posts a questionnaire's URL and reads back either its details or whether
 * it was answered. The quoted names in the `kFields` tables are those used in the JSON, so a
 * member can be renamed freely, but its quoted name must stay what the backend expects.
 */
#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/service_clients/pipeline/service_client.h"

namespace Orvalis::Questionnaire::V1 {

struct ORVALIS_API QuestionnaireRequest {
  std::optional<std::string> Url{};

  static constexpr auto kFields = std::tuple{json::Field("url", &QuestionnaireRequest::Url).Optional()};
};

struct ORVALIS_API QuestionnaireInfo {
  std::optional<std::string> Url{};

  static constexpr auto kFields = std::tuple{json::Field("url", &QuestionnaireInfo::Url).Optional()};
};

struct ORVALIS_API AnswerStatusReply {
  // A bool has no state for null, hence `NoNull` below, unlike the optional `Url` fields.
  bool Answered = false;

  static constexpr auto kFields = std::tuple{json::Field("answered", &AnswerStatusReply::Answered).NoNull()};
};

/// Looks up questionnaires, which are named by their URLs, for the signed-in player.
class ORVALIS_API QuestionnaireClient : public Services::ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  // The default token can never be cancelled. Default arguments follow the static type of the
  // call, so an override should repeat it.
  virtual Task<QuestionnaireInfo> GetByUrlAsync(std::optional<QuestionnaireRequest> body, std::stop_token stop = {});
  virtual Task<AnswerStatusReply> AnswerStatusAsync(std::optional<QuestionnaireRequest> body,
                                                    std::stop_token stop = {});
};

}  // namespace Orvalis::Questionnaire::V1
