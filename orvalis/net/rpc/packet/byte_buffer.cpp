/*
 * Reads zipped strings and tagged values from the RPC buffer, packs ranges and texts with gzip,
 * and patches four-byte numbers in place. The reads consume the buffer in sequence, so they must
 * follow the order of the writes, while `SetPos` and `GetPos` take an explicit position.
 */
#include "orvalis/net/rpc/packet/byte_buffer.h"

#include "orvalis/base/crypto/base64.h"
#include "orvalis/base/io/compression.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::RPC {
namespace {

// An empty member never reaches the decompressor, so a zero count in `ReadStringZipped` gives the
// empty text.
std::string GunzipText(ByteView member) {
  return member.empty() ? std::string() : text::RepairUtf8(AsText(io::Decompress(member)));
}

}  // namespace

Bytes ByteBuffer::ZipHelper::Compress(ByteView bytes, std::size_t index, std::size_t length) {
  return io::Compress(Net::Slice(bytes, index, length));
}

Bytes ByteBuffer::ZipHelper::Decompress(ByteView bytes, std::size_t index, std::size_t length) {
  return io::Decompress(Net::Slice(bytes, index, length));
}

std::string ByteBuffer::ZipHelper::GZipCompressString(std::string_view text) {
  return text.empty() ? std::string() : crypto::EncodeBase64(io::Compress(AsBytes(text)));
}

std::string ByteBuffer::ZipHelper::GZipDecompressString(std::string_view base64) {
  return GunzipText(crypto::DecodeBase64(base64));
}

std::string ByteBuffer::ReadStringZipped() {
  const std::optional<ByteView> member = Consume(ReadUInt32());
  if (!member) throw io::CompressionError("The zipped string is cut short.");
  return GunzipText(*member);
}

ByteBuffer::Attr ByteBuffer::ReadByTypeId(std::uint8_t tag) {
  using enum AttrType;
  // Any byte may be cast, since the enumeration has a fixed underlying type. 13, one past
  // `T_FACING`, matches no case and ends at the throw, as `T_UUID` does by its `break`.
  switch (static_cast<AttrType>(tag)) {
    case T_BOOL:
    case T_FACING:
      return ReadBool();
    case T_INT8:
      return ReadInt8();
    case T_INT16:
      return ReadInt16();
    case T_INT32:
      return ReadInt32();
    case T_UINT8:
      return ReadUInt8();
    case T_UINT16:
      return ReadUInt16();
    case T_UINT32:
      return ReadUInt32();
    case T_FLOAT:
      return ReadFloat();
    case T_DOUBLE:
      return ReadDouble();
    case T_STRING:
      return ReadString();
    case T_VEC2F:
      return Vector2{ReadFloat(), ReadFloat()};  // Braces keep the order.
    case T_UUID:
      break;
  }
  throw FormatError("NetPack: unkown type when reading data " + std::to_string(tag));
}

bool ByteBuffer::HoldsFourBytesAt(std::int32_t position) const {
  // Widened to 64 bits, the sum cannot overflow near the largest position. With ten bytes of
  // content, position 6 passes (6 + 4 = 10) and 7 does not.
  return position >= 0 && std::int64_t{position} + 4 <= Size();
}

void ByteBuffer::SetPos(std::int32_t position, std::uint32_t value) {
  if (HoldsFourBytesAt(position)) Utility::Put(value, Buffer(), position);
}

std::uint32_t ByteBuffer::GetPos(std::int32_t position) const {
  return HoldsFourBytesAt(position) ? Utility::Get<std::uint32_t>(Content(), position) : 0;
}

}  // namespace Orvalis::RPC
