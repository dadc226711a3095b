/*
 * Sends the example's two kinds of request, a binary call and a JSON one, to a local server and
 * checks both the decoded answers and the bytes sent.
 */
#include "docs/examples/net.h"

#include <gmock/gmock.h>

#include "orvalis/base/http/network.h"
#include "sandbox/native/http_dns.h"
#include "sandbox/rpc/fields.h"
#include "sandbox/rpc/rpc_server.h"
#include "tests/support/test_engine.h"

namespace Orvalis::examples {
namespace {

TEST(NetGuide, CallsAServerInBinaryAndInJson) {
  test::TestEngine engine;
  const sandbox::HttpDns dns(engine.Native());
  sandbox::RpcServer server;
  server.OnCall(0x0101, {sandbox::Packer().Text("Onwards")});
  server.On("/rank", sandbox::Reply::Json(R"({"place": 3})"));
  // Leads the example's host name and port 80 to the local server, whose port is known only at run
  // time.
  http::MapHost({"game.example.test", 80}, {"127.0.0.1", server.Port()});

  const RPC::RPCClient client = GameServerClient();
  EXPECT_EQ(engine.Await(FetchMotto(client, 42)), "Onwards");
  EXPECT_EQ(engine.Await(FetchRank(client))->Place, 3);
  // The argument 42 is 0x2A, sent as four bytes with the lowest first. The explicit length is
  // needed because a C string would end at the first zero byte.
  EXPECT_EQ(server.Calls().at(0).Body, std::string("\x2A\0\0\0", 4));
  EXPECT_EQ(server.LastRequest("/rank").Body, R"({"board":"weekly"})");
}

}  // namespace
}  // namespace Orvalis::examples
