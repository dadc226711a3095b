#pragma once

#include <string>

namespace Orvalis::Services::Core {

/// What the consent flow tells the game.
struct PrivacyResult {
  /// Whether the game may go on.
  bool isOK = false;
  /// A short reason, for the log.
  std::string extra;

  bool operator==(const PrivacyResult&) const = default;
};

using CommonDataResult = PrivacyResult;

}  // namespace Orvalis::Services::Core
