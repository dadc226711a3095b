#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/net/rpc/packet/packet_core.h"

/// The buffer and the packet of the base server API. They give the same bytes as those of the RPC client.
namespace Orvalis::Net::NetData {

using NetUtility = ByteOrder;

class ORVALIS_API BaseByteBuff : public BufferCore {
 public:
  using BufferCore::BufferCore;
  using BufferCore::WriteString;

  /// An absent text is logged as an error and written as the empty one.
  void WriteString(const std::same_as<std::optional<std::string>> auto& text) {
    text ? WriteString(*text) : WriteAbsentString();
  }

 private:
  void WriteAbsentString();
};

/// A request or a reply of the base server API, and the base of the kinds that `NetPackFactory` can make.
class ORVALIS_API NetPack : public PacketCore<BaseByteBuff> {
 public:
  /// The types of a reply to a player who is banned, and to one who is offline.
  static constexpr std::uint8_t BANPACKETTYPE = 254;
  static constexpr std::uint8_t OFFLINEPACKETTYPE = 255;

  using PacketCore::PacketCore;
  NetPack(const NetPack&) = default;
  NetPack(NetPack&&) = default;
  NetPack& operator=(const NetPack&) = default;
  NetPack& operator=(NetPack&&) = default;
  virtual ~NetPack() = default;

  std::uint8_t NetPackType() const { return HeaderField<std::uint8_t>(TYPE_INDEX); }
  void SetNetPackType(std::uint8_t type) { SetHeaderField(TYPE_INDEX, type); }

  /// Belongs to this object and never reaches the wire.
  std::uint8_t Version() const { return version_; }
  void SetVersion(std::uint8_t version) { version_ = version; }

  /// A copy of the bytes to send: header and body.
  virtual Bytes Pack() const { return CopyFrom(0); }
  virtual std::uint32_t PackSize() const { return Size(); }

  Bytes Header() const;
  std::uint16_t HeaderSize() const { return HEADER_SIZE; }

 private:
  std::uint8_t version_ = 0;
};

/// The names by which body writers and reply handlers take them.
using IByteBuff = BaseByteBuff;
using INetPack = NetPack;

}  // namespace Orvalis::Net::NetData
