#include "orvalis/net/rpc/packet/net_data.h"

#include "orvalis/common/log/log_helper.h"

namespace Orvalis::Net::NetData {

void BaseByteBuff::WriteAbsentString() {
  Log::LogHelper::Instance().LogError("WriteString is null");
  WriteString("");
}

Bytes NetPack::Header() const {
  const auto header = HeaderField<HeaderBytes>(0);
  return {header.begin(), header.end()};
}

}  // namespace Orvalis::Net::NetData
