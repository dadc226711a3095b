/*
 * Copies numbers between values and byte spans in little-endian order. The named functions hand
 * over to `Put` and `Get`, which let `Slice` check the range before `memcpy` touches a byte, so a
 * failed write leaves the target unchanged. The width on the wire is the size of the type passed
 * in.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/error.h"

namespace Orvalis::Net {

// `Put` and `Get` swap nothing: a big-endian host would send 0x0102 as 01 02 instead of 02 01.
static_assert(std::endian::native == std::endian::little, "Numbers go to the wire as they lie in memory.");

/// The `size` bytes from `index`. Throws `ArgumentOutOfRangeError` unless they all lie within `bytes`.
template <class Byte>
std::span<Byte> Slice(std::span<Byte> bytes, std::size_t index, std::size_t size) {
  // Subtracting instead of adding keeps a huge `size` from wrapping round, and the first test
  // keeps the subtraction from going below zero. Of ten bytes, index 8 with size 3 throws (3 > 2),
  // while index 10 with size 0 gives an empty span.
  if (index > bytes.size() || size > bytes.size() - index) {
    throw ArgumentOutOfRangeError("The range lies outside the bytes.");
  }
  return bytes.subspan(index, size);
}

/// Little-endian numbers at an index of an array. Each function throws as `Slice` does.
class ORVALIS_API ByteOrder {
 public:
  using Target = std::span<std::uint8_t>;

  /// Stores the low byte only.
  static void WriteCharToBuffer(char16_t value, Target to, std::size_t index) {
    // Without the cast `Put` would deduce `char16_t` and store two bytes; 0x0141 is stored as
    // 0x41.
    Put(static_cast<std::uint8_t>(value), to, index);
  }
  static void WriteBoolToBuffer(bool value, Target to, std::size_t index) { Put<std::uint8_t>(value, to, index); }
  static void WriteInt16ToBuffer(std::int16_t value, Target to, std::size_t index) { Put(value, to, index); }
  static void WriteUInt16ToBuffer(std::uint16_t value, Target to, std::size_t index) { Put(value, to, index); }
  static void WriteInt32ToBuffer(std::int32_t value, Target to, std::size_t index) { Put(value, to, index); }
  static void WriteUInt32ToBuffer(std::uint32_t value, Target to, std::size_t index) { Put(value, to, index); }
  static void WriteInt64ToBuffer(std::int64_t value, Target to, std::size_t index) { Put(value, to, index); }
  static void WriteUInt64ToBuffer(std::uint64_t value, Target to, std::size_t index) { Put(value, to, index); }

  static std::int32_t GetIntFromBuffer(ByteView from, std::size_t index) { return Get<std::int32_t>(from, index); }
  static std::int16_t GetShortFromBuffer(ByteView from, std::size_t index) { return Get<std::int16_t>(from, index); }
  static std::uint16_t GetUint16FromBuffer(ByteView from, std::size_t index) { return Get<std::uint16_t>(from, index); }

  template <class Number>
  static void Put(Number value, Target to, std::size_t index) {
    // `memcpy` needs no alignment, so odd indexes work, such as the opcode's at 1.
    std::memcpy(Slice(to, index, sizeof value).data(), &value, sizeof value);
  }

  template <class Number>
  static Number Get(ByteView from, std::size_t index) {
    Number value;
    std::memcpy(&value, Slice(from, index, sizeof value).data(), sizeof value);
    return value;
  }
};

}  // namespace Orvalis::Net
