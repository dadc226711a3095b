#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/net/rpc/packet/byte_order.h"

namespace Orvalis::Net {

/// What the buffers of the RPC client and of the base server API have in common: a growing run of little-endian fields.
///
/// Writes append to the content. Reads consume it from the front, and one that reaches past its end gives zero and
/// consumes nothing. A position or range that lies outside its array throws `ArgumentOutOfRangeError`. Not thread-safe.
class ORVALIS_API BufferCore {
 public:
  static constexpr std::uint32_t DEFAULT_BUFF_SIZE = 256;

  explicit BufferCore(std::uint32_t capacity = DEFAULT_BUFF_SIZE) : store_(capacity) {}
  /// Takes the array over, all of it as content.
  explicit BufferCore(Bytes content);
  /// These copy. To read another buffer from its start, pass its `Content()`.
  explicit BufferCore(ByteView content) : BufferCore(Bytes(content.begin(), content.end())) {}
  BufferCore(ByteView bytes, std::size_t offset, std::size_t size) : BufferCore(Slice(bytes, offset, size)) {}

  BufferCore(const BufferCore&) = default;
  BufferCore& operator=(const BufferCore&) = default;
  BufferCore(BufferCore&& other) noexcept { *this = std::move(other); }
  BufferCore& operator=(BufferCore&& other) noexcept;

  /// The backing array, whose length is the capacity, and its written part. Both are valid until the buffer grows.
  std::span<std::uint8_t> Buffer() { return store_; }
  ByteView Buffer() const { return store_; }
  ByteView Content() const { return {store_.data(), writePos_}; }
  std::uint32_t Size() const { return static_cast<std::uint32_t>(writePos_); }

  /// A copy of the content that has not been read.
  Bytes LeftBuf() const { return CopyFrom(readPos_); }
  /// Hands the content over without a copy, and leaves the buffer empty.
  Bytes TakeContent() &&;

  /// The position may lie beyond the content.
  void SetPosRead(std::uint32_t position) { readPos_ = position; }
  /// Goes on reading and writing at `position`. No byte is changed.
  void Clear(std::uint32_t position = 0);

  /// Both make room for `size` bytes. A capacity that grows at least doubles.
  void _Reserve(std::size_t size);
  void _Resize(std::size_t size) { _Reserve(size); }

  void _Write(ByteView bytes, std::size_t size) { WriteBuf(Slice(bytes, 0, size)); }
  void _Write(ByteView bytes, std::size_t offset, std::size_t size) { WriteBuf(Slice(bytes, offset, size)); }
  /// Zeroes all of `destination`, then reads `size` bytes into its front.
  void _Read(std::span<std::uint8_t> destination, std::size_t size);

  void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
  void WriteByte(std::uint8_t value) { WriteNumber(value); }
  void WriteInt8(std::int8_t value) { WriteNumber(value); }
  void WriteUInt8(std::uint8_t value) { WriteNumber(value); }
  void WriteInt16(std::int16_t value) { WriteNumber(value); }
  void WriteUInt16(std::uint16_t value) { WriteNumber(value); }
  void WriteInt32(std::int32_t value) { WriteNumber(value); }
  void WriteUInt32(std::uint32_t value) { WriteNumber(value); }
  void WriteInt64(std::int64_t value) { WriteNumber(value); }
  void WriteUInt64(std::uint64_t value) { WriteNumber(value); }
  void WriteFloat(float value) { WriteNumber(value); }
  void WriteDouble(double value) { WriteNumber(value); }
  /// A 16-bit count and the bytes. More than 65,535 of them throw `ArgumentOutOfRangeError`, and nothing is written.
  void WriteString(std::string_view text) {
    if (!std::in_range<std::uint16_t>(text.size())) ThrowTextTooLong();
    WriteUInt16(static_cast<std::uint16_t>(text.size()));
    WriteBuf(AsBytes(text));
  }
  /// The bytes alone, without a count.
  void WriteBuf(ByteView bytes) {
    const std::size_t position = writePos_;
    if (position + bytes.size() > store_.size()) return GrowAndWrite(bytes);
    std::copy_n(bytes.data(), bytes.size(), store_.data() + position);
    writePos_ = position + bytes.size();
  }

  bool ReadBool() { return ReadByte() != 0; }
  std::uint8_t ReadByte() { return ReadNumber<std::uint8_t>(); }
  std::int8_t ReadInt8() { return ReadNumber<std::int8_t>(); }
  std::uint8_t ReadUInt8() { return ReadNumber<std::uint8_t>(); }
  std::int16_t ReadInt16() { return ReadNumber<std::int16_t>(); }
  std::uint16_t ReadUInt16() { return ReadNumber<std::uint16_t>(); }
  std::int32_t ReadInt32() { return ReadNumber<std::int32_t>(); }
  std::uint32_t ReadUInt32() { return ReadNumber<std::uint32_t>(); }
  std::int64_t ReadInt64() { return ReadNumber<std::int64_t>(); }
  std::uint64_t ReadUInt64() { return ReadNumber<std::uint64_t>(); }
  float ReadFloat() { return ReadNumber<float>(); }
  double ReadDouble() { return ReadNumber<double>(); }
  /// Invalid UTF-8 becomes U+FFFD. A text that is cut short reads as so many NULs, and only its count is consumed.
  std::string ReadString() {
    const std::uint16_t count = ReadUInt16();
    const std::optional<ByteView> bytes = Consume(count);
    return bytes ? text::RepairUtf8(AsText(*bytes)) : std::string(count, '\0');
  }
  /// Always `length` bytes: zeros if fewer are left. Lengths come from peers, so rather than make up more than 1 MiB of
  /// zeros it throws `ArgumentOutOfRangeError`.
  Bytes ReadBytes(std::uint32_t length);

 protected:
  ~BufferCore() = default;

  /// The next `size` bytes, or nothing if fewer are left.
  std::optional<ByteView> Consume(std::uint32_t size) {
    if (readPos_ + size > writePos_) return std::nullopt;
    readPos_ += size;
    return ByteView(store_.data() + readPos_ - size, size);
  }

  /// The content from `position` on; empty if that lies beyond it.
  Bytes CopyFrom(std::uint64_t position) const;

 private:
  template <class Number>
  void WriteNumber(Number value) {
    const std::size_t position = writePos_;
    if (position + sizeof value > store_.size()) [[unlikely]]
      _Reserve(position + sizeof value);
    std::memcpy(store_.data() + position, &value, sizeof value);
    writePos_ = position + sizeof value;
  }

  template <class Number>
  Number ReadNumber() {
    const std::optional<ByteView> bytes = Consume(sizeof(Number));
    return bytes ? ByteOrder::Get<Number>(*bytes, 0) : Number();
  }

  Bytes Grown(std::size_t size) const;
  void GrowAndWrite(ByteView bytes);
  [[noreturn]] static void ThrowTextTooLong();

  Bytes store_;
  std::uint64_t readPos_ = 0;  // Wider than any position or size, so that their sum cannot wrap.
  std::size_t writePos_ = 0;   // Never beyond the store.
};

}  // namespace Orvalis::Net
