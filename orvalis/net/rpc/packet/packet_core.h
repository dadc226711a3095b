#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/net/rpc/packet/buffer_core.h"

namespace Orvalis::Net {

/// A buffer that begins with the header of a binary call: type, opcode and request index. Reading starts at the body.
///
/// A reply can be shorter than a header. Its header fields then read as zero and its body is empty.
template <class Base>
class ORVALIS_API PacketCore : public Base {
 public:
  static constexpr std::uint16_t TYPE_INDEX = 0;
  static constexpr std::uint16_t OPCODE_INDEX = 1;
  static constexpr std::uint16_t REQ_IDX_INDEX = 3;
  static constexpr std::uint16_t HEADER_SIZE = 7;

  static constexpr std::uint8_t TYPE_TCP = 135;
  static constexpr std::uint8_t TYPE_UDP = 136;
  static constexpr std::uint8_t TYPE_UNRELIABLE = 137;

  /// An empty request of type `TYPE_TCP`, with room for `size` bytes of body.
  explicit PacketCore(std::uint16_t size = 64) : Base(std::uint32_t{size} + HEADER_SIZE) { Clear(); }
  /// Takes the array over.
  explicit PacketCore(Bytes packet) : Base(std::move(packet)) { this->SetPosRead(HEADER_SIZE); }
  /// Copies the range.
  PacketCore(ByteView bytes, std::size_t index, std::size_t length) : Base(bytes, index, length) {
    this->SetPosRead(HEADER_SIZE);
  }

  std::uint16_t OpCode() const { return HeaderField<std::uint16_t>(OPCODE_INDEX); }
  void SetOpCode(std::uint16_t opCode) { SetHeaderField(OPCODE_INDEX, opCode); }
  std::uint32_t ReqIdx() const { return HeaderField<std::uint32_t>(REQ_IDX_INDEX); }
  void SetReqIdx(std::uint32_t index) { SetHeaderField(REQ_IDX_INDEX, index); }

  Bytes Body() const { return this->CopyFrom(HEADER_SIZE); }
  std::uint32_t BodySize() const { return this->Size() > HEADER_SIZE ? this->Size() - HEADER_SIZE : 0; }

  /// Makes it an empty request again, but keeps the request index.
  void Clear() {
    SetHeaderField(TYPE_INDEX, TYPE_TCP);
    SetOpCode(0);
    Base::Clear(HEADER_SIZE);
  }

 protected:
  using HeaderBytes = std::array<std::uint8_t, HEADER_SIZE>;

  template <class Field>
  Field HeaderField(std::size_t index) const {
    return HasHeader() ? ByteOrder::Get<Field>(this->Buffer(), index) : Field();
  }

  template <class Field>
  void SetHeaderField(std::size_t index, Field value) {
    if (!HasHeader()) this->_Write(HeaderBytes(), HEADER_SIZE - this->Size());
    ByteOrder::Put(value, this->Buffer(), index);
  }

 private:
  bool HasHeader() const { return this->Buffer().size() >= HEADER_SIZE; }
};

}  // namespace Orvalis::Net
