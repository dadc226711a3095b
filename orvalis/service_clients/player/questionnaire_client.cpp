/*
 * Both lookups post the same kind of record and differ only in path and reply type.
 */
#include "orvalis/service_clients/player/questionnaire_client.h"

namespace Orvalis::Questionnaire::V1 {

// An absent `body` is left to the rules' `RequiresRecord`, while a `body` without a `Url` is still
// a record and gets written.
Task<QuestionnaireInfo> QuestionnaireClient::GetByUrlAsync(std::optional<QuestionnaireRequest> body,
                                                           std::stop_token stop) {
  return Post<QuestionnaireInfo>("/Questionnaire/GetByUrl", body, stop);
}

Task<AnswerStatusReply> QuestionnaireClient::AnswerStatusAsync(std::optional<QuestionnaireRequest> body,
                                                               std::stop_token stop) {
  return Post<AnswerStatusReply>("/Questionnaire/AnswerStatus", body, stop);
}

}  // namespace Orvalis::Questionnaire::V1
