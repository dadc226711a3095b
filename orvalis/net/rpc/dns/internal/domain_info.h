#pragma once

#include <optional>
#include <string>

namespace Alibaba::pdns {

/// One result of a look-up by URL. A member that the wrapper left out is absent.
struct DomainInfo {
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
