#include "orvalis/base/io/compression.h"
#include "orvalis/net/rpc/internal/http_transport.h"
#include "orvalis/platform/build_settings.h"
#include "sandbox/rpc/address_service.h"
#include "tests/net/rpc/rpc_fixture.h"
#include "tests/support/shell.h"

namespace Orvalis::RPC {
namespace {

using Builder = RPCClient::Builder;
using sandbox::AddressService;
using sandbox::Packer;
using sandbox::Prefix;

struct Score {
  std::int32_t Points = 0;
  static constexpr auto kFields = std::tuple{json::Field("points", &Score::Points)};
};

class RpcClient : public RpcFixture {
 protected:
  RpcClient() { Host(server, {"game.test", 80}); }

  static Builder Direct() { return Builder().WithServerOverride("game.test"); }

  RpcServer server;
  const RPCClient client = Direct().Build();
};

TEST_F(RpcClient, LooksItsServerUpAndHandsAGzippedReplyToTheMainThread) {
  enum class Operation { Rename = 0x1234 };
  const sandbox::Authority authority;
  AddressService addresses(authority.Issue({"find.orvalis.test"}));
  RpcServer secure(authority.Issue({"find.orvalis.test"}));
  BuildSettings::Install({.RpcResolveUrl = "https://find.orvalis.test:17233"});
  http::SetTrustRoots(authority.Pem());
  http::MapHost({"find.orvalis.test", 17233}, {"127.0.0.1", addresses.Port()});
  Host(secure, {"10.0.0.5", 18000});
  addresses.List("g", "10.0.0.5:8000\n");
  addresses.Once(AddressService::kPath, Fault::StallBeforeHeaders);
  secure.OnCall(0x1234, {Packer().Text("done"), Prefix::Gzip});

  const RPCClient looked = Builder().WithGame("g").WithHttpsTransport().AddHeader("X-Game", "g").Build();
  bool written = false;
  std::string reply;
  looked.CallRpc(
      Operation::Rename,
      [&](NetPack& request) {
        request.WriteInt32(7);
        written = true;
      },
      [&](NetPack& packet) { reply = packet.ReadString() + (IsRunningOn(Context::Main) ? " on main" : ""); });
  ASSERT_TRUE(addresses.WaitForRequests(1));
  EXPECT_TRUE(written);
  EXPECT_FALSE(looked.IsReady());

  addresses.Release();
  EXPECT_EQ(looked.AsHttpClient(), looked.AsHttpClient());  // Blocks the main thread, which the look-up must not need.
  engine.RunUntil([&] { return !reply.empty(); });

  EXPECT_EQ(reply, "done on main");
  EXPECT_EQ(addresses.LastRequest().Target, "/addr?game=g");
  EXPECT_EQ(engine.Await(looked.GetServerAddress()), "https://10.0.0.5:18000");
  const sandbox::Request request = secure.LastRequest("/client_rpc");
  EXPECT_EQ(request.Body, std::string("\x87\x34\x12\0\0\0\0\x07\0\0\0", 11));
  EXPECT_EQ(request.Header("Host"), "find.orvalis.test");
  EXPECT_EQ(request.Header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(request.Header("X-Game"), "g");
}

TEST_F(RpcClient, TakesOnlyAUsableAnswerFromTheAddressService) {
  using enum RPCClient::TransportType;
  const std::tuple<RPCClient::TransportType, Reply, std::optional<std::string>> rows[] = {
      {Http, Reply::Text("h:60000\n"), "h:60000"},
      {Https, Reply::Text("h:60000"), "h:4464"},
      {Https, Reply::Text("h"), std::nullopt},
      {Https, Reply::Text("h:70000"), std::nullopt},
      {Http, Reply::Text("h:1", 500), std::nullopt},
      {Http, Reply::Text("h:7233").With(Fault::CutMidBody), std::nullopt},
  };
  for (const auto& [type, answer, address] : rows) {
    server.Once("/addr", answer);
    const Builder builder = Builder().WithCustomResolveURL(server.Url()).WithTransport(type);
    EXPECT_EQ(engine.Await(builder.ResolveServerAddress()), address) << answer.Body;
  }
  EXPECT_EQ(server.LastRequest().Target, "/addr?game=");
}

TEST(RpcClientBuilder, TellsIPv4Endpoints) {
  for (const char* yes : {"10.0.0.5", "10.0.0.5:443"}) EXPECT_TRUE(Builder::IsValidIPv4Endpoint(yes)) << yes;
  for (const char* no : {"10.0.0.5:70000", "10.0.0.5:", "10.0.0.5:1:2", "host:443", "::1", "[::1]:443", " ", ""}) {
    EXPECT_FALSE(Builder::IsValidIPv4Endpoint(no)) << no;
  }
}

TEST_F(RpcClient, WithoutAnAddressHasNoTransport) {
  std::vector<std::string> reported;
  engine.Runtime().SetErrorSink([&](const std::exception_ptr& error) { reported.push_back(MessageOf(error)); });
  const RPCClient lost = Builder().WithCustomResolveURL(server.Url()).WithServerOverride("").Build();

  lost.WaitTilReady();
  EXPECT_FALSE(lost.IsReady());
  EXPECT_EQ(engine.Await(lost.GetServerAddress()), std::nullopt);
  EXPECT_THROW(lost.AsHttpClient(), InvalidOperationError);
  EXPECT_THROW(engine.Await(lost.CallRpc(kPing, {})), InvalidOperationError);
  EXPECT_THROW(engine.Await(lost.CallRpc<Score>("score", Score())), InvalidOperationError);
  lost.Header("X-Late", "1");
  engine.Runtime().Settle();
  EXPECT_THAT(reported, ElementsAre("setting header not supported"));
  EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(RpcClient, ABadAddressOrHeaderFailsTheTransport) {
  for (const Builder& builder :
       {Builder().WithServerOverride("game.test:port"), Direct().AddHeader("X", "a\r\nY: b")}) {
    const RPCClient broken = builder.Build();
    EXPECT_FALSE(broken.IsReady());
    EXPECT_THROW(broken.WaitTilReady(), FormatError);
    EXPECT_THROW(engine.Await(broken.CallRpc(kPing, {})), FormatError);
  }
  EXPECT_THROW(Direct().AddHeader("X", "1").AddHeader("X", "2"), ArgumentError);
}

TEST_F(RpcClient, FailuresReachTheTaskOrTheLogButNeverTheCallback) {
  EXPECT_TRUE(client.IsReady());
  for (const int id : {-1, 70000}) EXPECT_THROW(engine.Await(client.CallRpc(id, {})), ArgumentOutOfRangeError);
  EXPECT_THAT(server.Requests(), IsEmpty());

  server.Once(RpcServer::kPath, Reply::Text("later", 503));
  const std::exception_ptr failure = FailureOf(client.CallRpc(kPing, {}));
  const auto* refusal = ErrorAs<RPCHttpRequestException>(failure);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(std::tuple(refusal->StatusCode(), refusal->Data(), refusal->Message()),
            std::tuple(503, "later", "ServiceUnavailable"));

  server.OnCall(2, {.Prefix = Prefix::LogInAgain});
  EXPECT_FALSE(engine.Await(client.CallRpc(2, {})));
  int callbacks = 0;
  for (const int id : {2, 404, kPing}) {
    const std::size_t logged = engine.Console().Errors().size();
    client.CallRpc(id, {}, [&](NetPack&) { throw Error("call " + std::to_string(++callbacks)); });
    engine.RunUntil([&] { return engine.Console().Errors().size() > logged; });
    engine.Runtime().Settle();
  }
  EXPECT_THAT(engine.Console().Errors(),
              ElementsAre("...ReLogin...", "...ReLogin...", testing::MatchesRegex("rpc error: .*NotFound"),
                          testing::MatchesRegex("rpc callback error: .*call 1")));
}

TEST_F(RpcClient, DecodesContentEncodingAndTakesAnEmptyBodyAsAnEmptyPacket) {
  server.Once(RpcServer::kPath, Reply::Binary(Packer().U8(135).U16(1).U32(0).Text("zipped")).Gzipped());
  EXPECT_EQ(Ping(client), "zipped");
  server.Once(RpcServer::kPath, Reply{200});
  EXPECT_EQ(Ping(client), "");
}

TEST_F(RpcClient, AStalledCallIsCancelledAtItsDeadlineAndTheClientGoesOn) {
  server.On("/score", Reply::Json(R"({"points": 2})"));
  std::size_t requests = 0;
  const auto expectCancelledAfter = [&](TimeSpan limit, const auto& call) {
    ASSERT_TRUE(server.WaitForRequests(++requests));
    engine.Runtime().Advance(limit - 1ms);
    EXPECT_EQ(engine.Runtime().UntilNextTimer(), TimeSpan(1ms));
    EXPECT_FALSE(call.IsDone());
    engine.Runtime().Advance(1ms);
    EXPECT_TRUE(ErrorAs<CancelledError>(FailureOf(call)));
  };
  for (const Fault stall : {Fault::StallBeforeHeaders, Fault::StallMidBody}) {
    server.Once(RpcServer::kPath, stall);
    expectCancelledAfter(500ms, client.CallRpc(kPing, {}, 500));
    server.Once("/score", stall);
    expectCancelledAfter(9999ms, client.CallRpc<Score>("score", Score(), 10s));
  }

  client.AsHttpClient()->SetTimeout(3s);
  server.Once(RpcServer::kPath, Fault::StallMidBody);
  expectCancelledAfter(3s, client.CallRpc(kPing, {}));
  EXPECT_EQ(Ping(client), "pong");
}

TEST_F(RpcClient, ACallWithoutATimeOutWaitsAndOutlivesItsClient) {
  server.On("/score", Reply::Json(R"({"points": 2})").With(Fault::StallBeforeHeaders));
  server.Once(RpcServer::kPath, Fault::StallBeforeHeaders);
  const auto binary = Direct().Build().CallRpc(kPing, {}, 0);
  const auto json = Direct().Build().CallRpc<Score>("score", Score{1}, 1999us);
  ASSERT_TRUE(server.WaitForRequests(2));
  engine.Runtime().Advance(1h);
  server.Release();

  EXPECT_EQ(engine.Await(binary)->ReadString(), "pong");
  EXPECT_EQ(engine.Await(json)->Points, 2);
  EXPECT_EQ(server.LastRequest("/score").Body, R"({"points":1})");
  EXPECT_EQ(server.LastRequest("/score").Header("Content-Type"), "application/json");
}

TEST_F(RpcClient, ABrokenReplyIsAnErrorAndNoTimeOut) {
  server.Once(RpcServer::kPath, Fault::CutMidBody);
  EXPECT_THROW(engine.Await(client.CallRpc(kPing, {}, 500)), http::RequestError);
  server.Once("/score", Reply::Json("{"));
  EXPECT_THROW(engine.Await(client.CallRpc<Score>("score", Score())), json::Error);
}

TEST_F(RpcClient, SharesItsDefaultHeadersWithTheHttpClient) {
  const auto transport = std::make_shared<HttpRPCTransport>("http://game.test/", std::nullopt, false,
                                                            RPCClient::CertificateValidationPolicy::Loose);
  const RPCClient own(transport);
  own.Header("X-Old", "1");
  transport->SetCustomHeaders({{"X-Tag", "a"}});
  own.Header("X-Tag", "b");
  EXPECT_THAT(transport->CustomHeaders(), ElementsAre(testing::Pair("X-Tag", "a\nb")));
  EXPECT_EQ(transport->GetServerAddress(), "http://game.test");

  engine.Await(own.AsHttpClient()->Get("any"));
  EXPECT_THAT(server.LastRequest("/any").Header("X-Tag"), testing::Optional(StartsWith("a")));
}

TEST_F(RpcClient, NoCallOvertakesAHeaderThatWaitsForTheTransport) {
  std::vector<std::exception_ptr> reported;
  engine.Runtime().SetErrorSink([&](const std::exception_ptr& error) { reported.push_back(error); });
  const auto transport = std::make_shared<HttpRPCTransport>("http://game.test/", std::nullopt, false,
                                                            RPCClient::CertificateValidationPolicy::Loose);
  const CompletionSource<std::shared_ptr<RPCTransport>> built;
  const RPCClient early(built.GetTask());
  early.Header("X-Bad", "a\r\nb");
  RPCClient(early).Header("X-Token", "t");
  built.SetResult(transport);

  EXPECT_EQ(Ping(early), "pong");
  EXPECT_EQ(server.LastRequest().Header("X-Token"), "t");
  engine.Runtime().Settle();
  EXPECT_THAT(reported, testing::SizeIs(1));
}

TEST_F(RpcClient, EvenAnImmediateReplyComesAfterTheCallHasReturned) {
  struct Echo : RPCTransport {
    Task<Bytes> Call(std::string, std::string text, std::int32_t) override { co_return ToBytes(text); }
    Task<Bytes> Call(std::string, Bytes packet, std::int32_t) override { co_return packet; }
    std::string GetServerAddress() const override { return "echo"; }
  };
  int opCode = 0;
  RPCClient(std::make_shared<Echo>()).CallRpc(7, {}, [&](NetPack& reply) { opCode = reply.OpCode(); });
  EXPECT_EQ(opCode, 0);
  engine.Runtime().Settle();
  EXPECT_EQ(opCode, 7);
}

TEST_F(RpcClient, GoesThroughItsOwnProxyOrElseTheGlobalOne) {
  RpcServer global;
  Host(global, {"proxy.test", 3128});
  RPCClient::SetGlobalProxy(http::Endpoint{"proxy.test", 3128});
  Builder builder = Builder().WithServerOverride("far.test:81");

  EXPECT_EQ(Ping(builder.Build()), "pong");
  EXPECT_EQ(Ping(builder.WithProxy(http::Endpoint{"127.0.0.1", server.Port()}).Build()), "pong");
  for (const RpcServer* proxy : {&global, &server}) {
    EXPECT_THAT(proxy->Requests(),
                ElementsAre(testing::Field(&sandbox::Request::Target, "http://far.test:81/client_rpc")));
  }
}

TEST_F(RpcClient, OpensClientCertificatesOnlyWithTheirPassword) {
  const std::string container = test::RunShell(
      engine.DataFolder(),
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=player -keyout k -out c && "
      "openssl pkcs12 -export -in c -inkey k -passout pass:secret | gzip | base64");
  EXPECT_TRUE(Direct().WithHttpsTransport().WithClientCertificates(container, "secret").Build().IsReady());
  EXPECT_THROW(Builder().WithClientCertificates(container, "wrong"), crypto::CryptoError);
  EXPECT_THROW(Builder().WithClientCertificates("AAAA", "secret"), io::CompressionError);
  EXPECT_THROW(Builder().WithClientCertificates("?", "secret"), FormatError);
}

}  // namespace
}  // namespace Orvalis::RPC
