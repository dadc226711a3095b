/*
 * Builds the rules that the account clients hand to their pipeline, together with the hook that
 * logs responses.
 */
#include "orvalis/account_clients/user/internal/account_rules.h"

#include <memory>

#include "orvalis/base/http/status.h"
#include "orvalis/common/converters/long_to_string_converter.h"
#include "orvalis/common/converters/numeric_dictionary_converter.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::Services::UserAuthService {
namespace {

// Both clients log under this one tag.
void LogResponse(const http::Response& response) {
  // Only the status goes into the log, since bodies can hold tokens.
  console::Info("[UserAuthClient] received response: " + http::StatusName(response.Status()));
}

}  // namespace

// Each call makes new converters; copies of the returned rules share them through the pointers.
ClientRules AccountRules() {
  return {.CarriesSecrets = true,
          .SerializerSettings = {.Converters = {std::make_shared<Core::LongToStringConverter>(),
                                                std::make_shared<Core::NumericDictionaryConverter>()}},
          .ProcessResponse = LogResponse};
}

}  // namespace Orvalis::Services::UserAuthService
