#pragma once

#include <optional>
#include <string>

#include "orvalis/base/api.h"

namespace Alibaba::pdns {

/// One result of a look-up by URL. A member that the wrapper left out is absent.
struct ORVALIS_API DomainInfo {
  std::optional<std::string> id;
  std::optional<std::string> url;
  std::optional<std::string> host = "";
  std::optional<std::string> data;
  std::optional<std::string> startTime;
  std::optional<std::string> stopTime;
  std::optional<std::string> code;

  bool operator==(const DomainInfo&) const = default;
};

}  // namespace Alibaba::pdns
