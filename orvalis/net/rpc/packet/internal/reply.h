#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "orvalis/net/rpc/packet/byte_order.h"

namespace Orvalis::Net {

/// What a server may send as the first four bytes of a binary reply, little-endian: "a gzip member with the packet
/// follows", and "the player must log in again".
inline constexpr std::uint32_t kCompressFlag = 0x80000000;
inline constexpr std::uint32_t kReLoginFlag = 0xFFFFFFFF;

/// Turns the bytes of a binary reply into a `Packet`, without a copy. Gives none, after an error through `logError`, if
/// the player must log in again. `gunzip` gives bytes or none, and what it throws reaches the caller.
template <class Packet>
std::optional<Packet> DecodeReply(Bytes reply, const std::invocable<ByteView> auto& gunzip,
                                  const std::invocable<std::string_view> auto& logError) {
  constexpr std::size_t kPrefixSize = sizeof(std::uint32_t);
  const std::uint32_t prefix = reply.size() < kPrefixSize ? 0 : ByteOrder::Get<std::uint32_t>(reply, 0);
  if (prefix == kReLoginFlag) {
    logError(std::string_view("...ReLogin..."));
    return std::nullopt;
  }
  if (prefix != kCompressFlag) return Packet(std::move(reply));

  std::optional<Bytes> inflated = gunzip(ByteView(reply).subspan(kPrefixSize));
  if (!inflated) return std::nullopt;
  return Packet(*std::move(inflated));
}

}  // namespace Orvalis::Net
