/*
 * Fetches one `AgreementInfo` from a single path, either by Get or by a Post with an empty body.
 */
#include "orvalis/service_clients/startup/agreement_client.h"

namespace Orvalis::Agreement::V1 {

Task<AgreementInfo> AgreementClient::AgreementsGetAsync(std::stop_token stop) {
  return Get<AgreementInfo>("/Agreement/Agreements", stop);
}

Task<AgreementInfo> AgreementClient::AgreementsPostAsync(std::stop_token stop) {
  return Post<AgreementInfo>("/Agreement/Agreements", stop);
}

}  // namespace Orvalis::Agreement::V1
