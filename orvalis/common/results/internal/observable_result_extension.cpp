/*
 * Holds the untemplated helpers of the stream operators, for absent elements and console lines.
 */
#include "orvalis/common/results/internal/observable_result_extension.h"

#include "orvalis/platform/device/console.h"

namespace Orvalis::Services::Accounts::Utils {

void operators::RefuseAbsent(std::string_view operation, const std::type_info* dataType) {
  const std::string message = std::string(operation) + ": source is null";
  if (dataType) console::Info(message + " + " + TypeName(*dataType));
  throw ArgumentError(message);
}

// The text can be fixed because `MapErr` calls this after building its result.
void operators::LogMappedError() { console::Info("MapErr: result is null? False"); }

}  // namespace Orvalis::Services::Accounts::Utils
