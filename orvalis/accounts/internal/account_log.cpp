#include "orvalis/accounts/internal/account_log.h"

#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/results/api_exception.h"

namespace Orvalis::Services::Accounts::AccountLog {

std::string Redacted(const std::exception_ptr& error) {
  const auto* refusal = ErrorAs<Core::Errors::ApiException>(error);
  if (!refusal) return Describe(error);
  const std::string summary = text::Format("ApiException: status {0}, error {1}, trace id '{2}'", refusal->StatusCode(),
                                           refusal->Result().Error, refusal->Result().Detail("TraceId"));
  return refusal->Cause() ? summary + " ---> " + Redacted(refusal->Cause()) : summary;
}

void Info(std::string_view line) { Core::Libs::LogHelper::Instance().Log(line); }
void Warning(std::string_view line) { Core::Libs::LogHelper::Instance().LogWarning(line); }
void Error(std::string_view line) { Core::Libs::LogHelper::Instance().LogError(line); }

}  // namespace Orvalis::Services::Accounts::AccountLog
