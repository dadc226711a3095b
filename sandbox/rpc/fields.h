#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// The servers' own reading and writing of packet fields. It shares nothing with the library's, so that the two cannot
// be wrong together.
namespace Orvalis::sandbox {

/// Writes little-endian fields: `Packer().U16(1).Text("sdk")` converts to their bytes.
class Packer {
 public:
  Packer& U8(std::uint8_t value) { return Number(value, 1); }
  Packer& U16(std::uint16_t value) { return Number(value, 2); }
  Packer& U32(std::uint32_t value) { return Number(value, 4); }
  Packer& I32(std::int32_t value) { return Number(value, 4); }
  Packer& I64(std::int64_t value) { return Number(value, 8); }
  Packer& Bool(bool value) { return U8(value); }
  Packer& Float(float value) { return U32(std::bit_cast<std::uint32_t>(value)); }
  Packer& Text(std::string_view text) { return Number(text.size(), 2).Raw(text); }
  Packer& Raw(std::string_view bytes) {
    bytes_ += bytes;
    return *this;
  }

  operator std::string() const { return bytes_; }

 private:
  Packer& Number(std::uint64_t value, int width) {
    for (; width > 0; --width, value /= 256) bytes_ += static_cast<char>(value % 256);
    return *this;
  }

  std::string bytes_;
};

/// Reads them back. Unlike the library it throws when a field is cut short, which a server answers with 500.
class Unpacker {
 public:
  explicit Unpacker(std::string bytes) : rest_(std::move(bytes)) {}

  std::uint8_t U8() { return Number<std::uint8_t>(); }
  std::uint16_t U16() { return Number<std::uint16_t>(); }
  std::uint32_t U32() { return Number<std::uint32_t>(); }
  std::int32_t I32() { return Number<std::int32_t>(); }
  std::int64_t I64() { return Number<std::int64_t>(); }
  bool Bool() { return U8() != 0; }
  float Float() { return std::bit_cast<float>(U32()); }
  std::string Text() { return Raw(U16()); }
  std::string Raw(std::size_t size) {
    if (size > rest_.size()) throw std::runtime_error("The packet is cut short.");
    std::string bytes = rest_.substr(0, size);
    rest_.erase(0, size);
    return bytes;
  }

  /// What has not been read.
  const std::string& Rest() const { return rest_; }

 private:
  template <class T>
  T Number() {
    const std::string bytes = Raw(sizeof(T));
    std::uint64_t value = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
      value = value * 256 + static_cast<std::uint8_t>(*byte);
    return static_cast<T>(value);
  }

  std::string rest_;
};

}  // namespace Orvalis::sandbox
