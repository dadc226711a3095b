#pragma once

#include <cstdint>

#include "orvalis/base/api.h"
#include "orvalis/net/rpc/packet/byte_buffer.h"
#include "orvalis/net/rpc/packet/packet_core.h"

namespace Orvalis::RPC {

/// A request or a reply of the RPC client's binary calls.
class ORVALIS_API NetPack final : public Net::PacketCore<ByteBuffer> {
 public:
  using PacketCore::PacketCore;

  std::uint8_t Type() const { return HeaderField<std::uint8_t>(TYPE_INDEX); }
  void SetType(std::uint8_t type) { SetHeaderField(TYPE_INDEX, type); }

  /// Makes it an empty packet with the header of `other`.
  void ResetHead(const NetPack& other) {
    SetHeaderField(0, other.HeaderField<HeaderBytes>(0));
    ByteBuffer::Clear(HEADER_SIZE);
  }

  /// The opcode above the request index, which pairs a reply with its request.
  std::uint64_t GetReqKey() const { return std::uint64_t{OpCode()} << 32 | ReqIdx(); }
};

}  // namespace Orvalis::RPC
