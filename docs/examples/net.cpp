// RPC: a client for one server, a binary call and a JSON call.
#include "docs/examples/net.h"

#include "orvalis/net/rpc/rpc_client_builder.h"

namespace Orvalis::examples {

RPC::RPCClient GameServerClient() {
  // [client]
  const RPC::RPCClient client = RPC::RPCClient::Builder().WithServerOverride("game.example.test").Build();
  // [/client]
  return client;
}

// [binary]
enum class Operation : std::uint16_t { GetMotto = 0x0101 };

/// Empty when the player has to log in again.
Task<std::string> FetchMotto(RPC::RPCClient client, std::int32_t playerId) {
  std::optional<RPC::NetPack> reply =
      co_await client.CallRpc(Operation::GetMotto, [playerId](RPC::NetPack& request) { request.WriteInt32(playerId); });
  co_return reply ? reply->ReadString() : std::string();
}
// [/binary]

// [json_call]
Task<std::optional<Rank>> FetchRank(RPC::RPCClient client) {
  return client.CallRpc<Rank>("rank", RankQuery{"weekly"}, TimeSpan::FromSeconds(5));
}
// [/json_call]

}  // namespace Orvalis::examples
