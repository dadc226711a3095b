#include "orvalis/net/base/http/internal/async_rpc_http_agent.h"

#include <optional>
#include <string_view>
#include <utility>

#include "orvalis/common/ciphers/zip_helper.h"
#include "orvalis/common/url/url.h"
#include "orvalis/net/base/rpc_enum.h"
#include "orvalis/net/log.h"

namespace Orvalis::Net::Http {
namespace {

constexpr std::uint16_t kBodyRoom = 128;

RpcReply Decode(std::optional<Bytes> body) {
  if (!body || body->empty()) return std::nullopt;
  return DecodeReply<NetData::NetPack>(
      *std::move(body), [](ByteView zipped) { return Utils::ZipHelper::Instance().Decompress(zipped); },
      [](std::string_view message) { LogError(message); });
}

}  // namespace

// None of these touches the agent once it has begun to wait.

Task<RpcReply> AsyncRpcHttpAgent::RpcPostAsync(std::string urlkey, Bytes data) {
  return PostPacket(PostOf(std::move(urlkey), std::move(data)));
}

Task<RpcReply> AsyncRpcHttpAgent::PostPacket(http::Request request) {
  std::optional<Bytes> body = co_await SendAsync(std::move(request)).Anywhere();
  if (body) {
    LogInfo("RpcPostAsync result: get data length {0}", body->size());
  } else {
    LogInfo("RpcPostAsync result: data is null");
  }
  co_return Decode(std::move(body));
}

Task<RpcReply> AsyncRpcHttpAgent::RpcGetAsync(std::string urlkey) {
  co_return Decode(co_await GetAsync(std::move(urlkey)).Anywhere());
}

Task<RpcReply> AsyncRpcHttpAgent::CallRpc(std::uint16_t rpcId, BodyWriter writeNetPackAction, Secrecy secrecy) {
  NetData::NetPack packet(kBodyRoom);
  packet.SetOpCode(rpcId);
  if (writeNetPackAction) writeNetPackAction(packet);

  std::string url = Utils::Url::CreateUrl().SetHostname(IP()).SetPort(Port()).SetPath("client_rpc").ToString();
  LogInfo("callrpc: {0} {1},{2} ", RpcEnum{rpcId}, rpcId, url);
  http::Request request = PostOf(std::move(url), std::move(packet).TakeContent());
  request.CarriesSecrets = secrecy == Secrecy::Secret;
  co_return co_await PostPacket(std::move(request)).Anywhere();
}

}  // namespace Orvalis::Net::Http
