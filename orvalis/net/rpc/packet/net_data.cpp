/*
 * Logs an absent text before writing it as empty, and copies out packet headers, zeros for short
 * replies.
 */
#include "orvalis/net/rpc/packet/net_data.h"

#include "orvalis/net/log.h"

namespace Orvalis::Net::NetData {

void BaseByteBuff::WriteAbsentString() {
  LogError("WriteString is null");
  WriteString("");
}

Bytes NetPack::Header() const {
  const auto header = HeaderField<HeaderBytes>(0);
  return {header.begin(), header.end()};
}

}  // namespace Orvalis::Net::NetData
