// RPC: a client for one server, a binary call and a JSON call.
#include <gmock/gmock.h>

#include "orvalis/base/http/network.h"
#include "orvalis/net/rpc/rpc_client_builder.h"
#include "sandbox/native/http_dns.h"
#include "sandbox/rpc/fields.h"
#include "sandbox/rpc/rpc_server.h"
#include "tests/support/test_engine.h"

namespace Orvalis::examples {
namespace {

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
struct RankQuery {
  std::string Board;
  static constexpr auto kFields = std::tuple{json::Field("board", &RankQuery::Board)};
};

struct Rank {
  std::int32_t Place = 0;
  static constexpr auto kFields = std::tuple{json::Field("place", &Rank::Place)};
};

Task<std::optional<Rank>> FetchRank(RPC::RPCClient client) {
  return client.CallRpc<Rank>("rank", RankQuery{"weekly"}, TimeSpan::FromSeconds(5));
}
// [/json_call]

TEST(NetGuide, CallsAServerInBinaryAndInJson) {
  test::TestEngine engine;
  const sandbox::HttpDns dns(engine.Native());
  sandbox::RpcServer server;
  server.OnCall(0x0101, {sandbox::Packer().Text("Onwards")});
  server.On("/rank", sandbox::Reply::Json(R"({"place": 3})"));
  http::MapHost({"game.example.test", 80}, {"127.0.0.1", server.Port()});

  // [client]
  const RPC::RPCClient client = RPC::RPCClient::Builder().WithServerOverride("game.example.test").Build();
  // [/client]
  EXPECT_EQ(engine.Await(FetchMotto(client, 42)), "Onwards");
  EXPECT_EQ(engine.Await(FetchRank(client))->Place, 3);
  EXPECT_EQ(server.Calls().at(0).Body, std::string("\x2A\0\0\0", 4));
  EXPECT_EQ(server.LastRequest("/rank").Body, R"({"board":"weekly"})");
}

}  // namespace
}  // namespace Orvalis::examples
