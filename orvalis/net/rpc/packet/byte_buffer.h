#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "orvalis/base/api.h"
#include "orvalis/net/rpc/packet/buffer_core.h"
#include "orvalis/platform/scene/geometry.h"

namespace Orvalis::RPC {

/// The RPC client's buffer.
class ORVALIS_API ByteBuffer : public Net::BufferCore {
 public:
  using Utility = Net::ByteOrder;

  /// One gzip member at a time. Damaged data throws `io::CompressionError`.
  struct ZipHelper {
    static Bytes Compress(ByteView bytes, std::size_t index, std::size_t length);
    static Bytes Decompress(ByteView bytes, std::size_t index, std::size_t length);
    /// From text to Base64 and back; the empty text stays empty. Bad Base64 throws `FormatError`.
    static std::string GZipCompressString(std::string_view text);
    static std::string GZipDecompressString(std::string_view base64);
  };

  /// The tag that tells what kind of value follows.
  enum class AttrType : std::uint8_t {
    T_BOOL,
    T_INT8,
    T_INT16,
    T_INT32,
    T_UINT8,
    T_UINT16,
    T_UINT32,
    T_FLOAT,
    T_DOUBLE,
    T_STRING,
    T_UUID,
    T_VEC2F,
    T_FACING,
  };

  using Attr = std::variant<bool, std::int8_t, std::int16_t, std::int32_t, std::uint8_t, std::uint16_t, std::uint32_t,
                            float, double, std::string, Vector2>;

  using BufferCore::BufferCore;
  using BufferCore::WriteString;

  /// An absent text throws `ArgumentError`.
  void WriteString(const std::same_as<std::optional<std::string>> auto& text) {
    if (!text) throw ArgumentError("The text to write is absent.");
    WriteString(*text);
  }

  /// A 32-bit count and a gzip member. Throws `io::CompressionError` if that is damaged or cut short.
  std::string ReadStringZipped();

  /// One value of the kind that `tag`, an `AttrType`, names. Throws `FormatError` for `T_UUID` and unknown tags.
  Attr ReadByTypeId(std::uint8_t tag);

  /// Four bytes of the content. Where it has none, `SetPos` does nothing and `GetPos` gives zero.
  void SetPos(std::int32_t position, std::uint32_t value);
  std::uint32_t GetPos(std::int32_t position) const;

 private:
  bool HoldsFourBytesAt(std::int32_t position) const;
};

}  // namespace Orvalis::RPC
