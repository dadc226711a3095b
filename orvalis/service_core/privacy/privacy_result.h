#pragma once

#include <string>

#include "orvalis/base/api.h"

namespace Orvalis::Services::Core {

/// What the consent flow tells the game.
struct ORVALIS_API PrivacyResult {
  /// Whether the game may go on.
  bool isOK = false;
  /// A short reason, for the log.
  std::string extra;

  bool operator==(const PrivacyResult&) const = default;
};

using CommonDataResult = PrivacyResult;

}  // namespace Orvalis::Services::Core
