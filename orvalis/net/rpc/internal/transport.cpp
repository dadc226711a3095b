#include "orvalis/net/rpc/internal/transport.h"

#include <utility>

#include "orvalis/base/io/compression.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::RPC {
namespace {

Task<std::optional<NetPack>> Decode(Task<Bytes> reply) {
  co_return RPCTransport::_Decompress(co_await std::move(reply).Anywhere());
}

}  // namespace

Task<std::optional<NetPack>> RPCTransport::CallRpc(NetPack packet, std::int32_t timeoutMs) {
  return Decode(Call("client_rpc", std::move(packet).TakeContent(), timeoutMs));
}

std::optional<NetPack> RPCTransport::_Decompress(Bytes reply) {
  const auto gunzip = [](ByteView member) { return io::Decompress(member); };
  return Net::DecodeReply<NetPack>(std::move(reply), gunzip, console::Error);
}

}  // namespace Orvalis::RPC
