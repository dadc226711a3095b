#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"

namespace Orvalis::RealName::Sundry {

/// What an identity text names.
ORVALIS_ENUM(AccountFrom, std::int32_t, UnKnown = 0, ChannelUid = 1, DeviceId = 2, OrvalisUid = 3);

/// Who the current player is, as the records are keyed.
struct ORVALIS_API AccountIdentity {
  AccountFrom From = AccountFrom::UnKnown;
  std::string Id;

  friend bool operator==(const AccountIdentity&, const AccountIdentity&) = default;
};

}  // namespace Orvalis::RealName::Sundry
