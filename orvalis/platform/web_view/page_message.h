#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/text/ordered_map.h"

namespace Orvalis::web {

/// What a page tells the application, by going to an address such as "orvalis://send-message?action-name=done".
struct ORVALIS_API PageMessage {
  /// The address as the page wrote it.
  std::string RawMessage;
  /// In lower case.
  std::string Scheme;
  /// What stands between "://" and the query, without a final "/".
  std::string Path;
  /// Percent-decoded; a "+" stays. Of several values for one name the last counts.
  OrderedMap<std::string, std::string> Args;

  /// Nothing for an address that has no "scheme://", or that names a document (http, https, file).
  static std::optional<PageMessage> Parse(std::string_view address);
};

}  // namespace Orvalis::web
