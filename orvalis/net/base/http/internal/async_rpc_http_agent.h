#pragma once

#include <cstdint>
#include <string>

#include "orvalis/net/base/http/internal/async_http_client.h"
#include "orvalis/net/rpc/packet/internal/reply.h"

namespace Orvalis::Net::Http {

/// The standard agent. Its calls go over plain HTTP unless a rule of `Url` moves them to HTTPS.
class AsyncRpcHttpAgent : public AsyncHttpClient, public IAsyncRpcHttpAgent {
 public:
  static constexpr std::uint32_t Compress_Flag = kCompressFlag;
  static constexpr std::uint32_t ReLogin_Flag = kReLoginFlag;

  using AsyncHttpClient::AsyncHttpClient;

  Task<RpcReply> RpcPostAsync(std::string urlkey, Bytes data) override;
  Task<RpcReply> RpcGetAsync(std::string urlkey) override;
  Task<RpcReply> CallRpc(std::uint16_t rpcId, BodyWriter writeNetPackAction, Secrecy secrecy = Secrecy::Open) override;

 private:
  Task<RpcReply> PostPacket(http::Request request);
};

}  // namespace Orvalis::Net::Http
