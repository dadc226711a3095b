/*
 * Drives an HTTP agent and its RPC layer against a sandbox server on the loopback address,
 * checking replies, failures and the exact console lines. Each test sets up answers with `On`,
 * `Once` or `OnCall`, starts a task on the agent and lets the hub run until that task ends. An
 * HTTP status that is not a success comes back as an empty result plus an error line, while a
 * transport fault, a timeout or undecodable data ends the task with an exception. Settings are
 * global, and some of them reach only agents built after the change, so the order of setting and
 * building matters.
 */
#include <gmock/gmock.h>

#include "orvalis/base/http/errors.h"
#include "orvalis/base/http/network.h"
#include "orvalis/net/base/http/internal/agent_config.h"
#include "orvalis/net/base/http/internal/http_rpc_client_factory.h"
#include "sandbox/rpc/rpc_server.h"
#include "tests/support/foreign_host.h"
#include "tests/support/test_hub.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using namespace Net::Http;
using namespace std::string_literals;
using sandbox::Fault;
using sandbox::Reply;

struct Agent : Test {
  // Pumps the hub until the task has ended and hands back its stored exception without throwing
  // it. The result is null for a task that succeeded, so it can be tested like a flag.
  std::exception_ptr FailureOf(auto task) {
    hub.RunUntil([&] { return task.IsDone(); });
    return task.Failure();
  }

  // The hub comes first so that it is built before the server and the agent and outlives both.
  TestHub hub;
  sandbox::RpcServer server;
  AsyncRpcHttpAgent agent{"127.0.0.1", server.Port()};
  const std::string url = server.Url("/x");
};

TEST_F(Agent, PostsAPacketAndLogsNoneOfIt) {
  // The two reply bytes are read low byte first, so they give 1 below. The log counts 9 bytes for
  // the same reply, because a 7-byte header precedes them.
  server.OnCall(162, {"\x01\x00"s});
  const auto write = [](Net::NetData::IByteBuff& body) { body.WriteString("secret"); };
  // The call outlives its agent, and needs no frame.
  const auto call = AsyncRpcHttpAgent("127.0.0.1", server.Port()).CallRpc(162, write);
  EXPECT_EQ(call.Wait().value().ReadUInt16(), 1);

  const sandbox::Request request = server.LastRequest();
  // The header is one byte of message type (0x87), the opcode in two bytes, low byte first (162 is
  // A2 00), and four zero bytes. The string follows with its length in two bytes, 06 00. The
  // literal needs its `s` suffix, since a plain one would end at the first zero.
  EXPECT_EQ(request.Body, "\x87\xA2\0\0\0\0\0\x06\0secret"s);
  EXPECT_EQ(request.Header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(request.Header("Accept-Encoding"), "gzip");
  const std::string target = server.Url("/client_rpc");
  // The whole list is compared, not searched, so a further line that showed the body would fail
  // the test.
  EXPECT_THAT(hub.Console().Lines(), ElementsAre("callrpc: Rpc_center_nric_set 162," + target + " ",
                                                 "PostAsync: " + target, "RpcPostAsync result: get data length 9"));

  // Nothing is registered for 111, so the server answers 404. That gives an empty reply, not an
  // exception, and a null writer is accepted.
  EXPECT_FALSE(hub.Await(agent.CallRpc(111, nullptr)));
  // An opcode without a name is printed as its number, which is why 111 appears twice.
  EXPECT_THAT(hub.Console().Infos(),
              IsSupersetOf({"callrpc: 111 111," + target + " ", "RpcPostAsync result: data is null"s}));
  EXPECT_THAT(hub.Console().Errors(),
              ElementsAre(StartsWith("PostAsync: " + target + ",response :404 NotFound,\nHeaders:\n")));
}

TEST_F(Agent, DecodesEveryFormOfReply) {
  const std::string packet = "\x87\x01\0\0\0\0\0body"s;
  // Packed data is recognised in two ways: by the HTTP encoding, or by four leading bytes of which
  // the last is 0x80, and these are dropped before unpacking. Three 0xFF bytes are still plain
  // content, but exactly four of them count as no reply, as do an empty body and a 204.
  const std::pair<Reply, std::optional<std::string>> cases[] = {
      {Reply::Binary(packet).Gzipped(), packet},
      {Reply::Binary("\0\0\0\x80"s + sandbox::Gzip(packet)), packet},
      {Reply::Binary("\xFF\xFF\xFF"), "\xFF\xFF\xFF"},
      {Reply::Binary("\xFF\xFF\xFF\xFF"), std::nullopt},
      {Reply::Binary(""), std::nullopt},
      {Reply{204}, std::nullopt},
  };
  for (const auto& [reply, expected] : cases) {
    server.On("/x", reply);
    // The elements of a braced list are evaluated left to right, so the GET ends before the POST
    // starts. `On` keeps its answer for both, where `Once` would serve just the first.
    for (const Net::RpcReply& got : {hub.Await(agent.RpcGetAsync(url)), hub.Await(agent.RpcPostAsync(url, {}))}) {
      EXPECT_EQ(got ? std::optional<std::string>(AsText(got->Content())) : std::nullopt, expected);
    }
  }
  EXPECT_THAT(hub.Console().Errors(), ElementsAre("...ReLogin...", "...ReLogin..."));

  // The mark promises gzip data that does not follow. This must surface as an exception, so that
  // it is not mistaken for an empty reply.
  server.On("/x", Reply::Binary("\0\0\0\x80not gzip"s));
  EXPECT_TRUE(FailureOf(agent.RpcGetAsync(url)));
}

TEST_F(Agent, CountsRedirectsForEachCallAnew) {
  server.On("/x", Reply::Redirect("/loop", 308));
  server.On("/loop", Reply::Redirect("/loop", 308));
  EXPECT_FALSE(hub.Await(agent.PostAsync(url, ToBytes("id"))));
  // One request to /x and 20 followed redirects make 21, and each repeats the body. The check
  // stands before the GET, whose own requests would add to the list.
  EXPECT_THAT(server.Requests(), AllOf(SizeIs(21), Each(Field(&sandbox::Request::Body, "id"))));
  EXPECT_FALSE(hub.Await(agent.GetAsync(url)));
  const std::string loop = server.Url("/loop");
  // Both calls report the full 20, so the count is not carried over from one call to the next.
  EXPECT_THAT(hub.Console().Errors(),
              ElementsAre("PostAsync: origin:" + url + " ,now:" + loop + " ,308 redirctive max count 20",
                          StartsWith("PostAsync: " + loop + ",response :308 "),
                          "GetAsync: origin:" + url + " ,now:" + loop + " ,308 redirctive max count 20",
                          AllOf(StartsWith("GetAsync: " + loop + ",response :308 "), HasSubstr("Location: /loop"))));

  server.On("/loop", Reply::Text("out"));
  EXPECT_EQ(hub.Await(agent.PostAsync(url, ToBytes("id"))), ToBytes("out"));
  EXPECT_EQ(hub.Await(agent.GetAsync(url)), ToBytes("out"));
  // The agent already exists, yet the new limit holds for its next call, unlike the timeout
  // further down. The same GET has just succeeded with one hop, so only the limit can stop it.
  AsyncHttpAgentConfig::Set308RedirctiveCount(0);
  EXPECT_FALSE(hub.Await(agent.GetAsync(url)));
}

TEST_F(Agent, FollowsOnlyA308ToTheWeb) {
  // This target would answer, so following a 302 or a 307 would give a result and fail the test.
  server.On("/there", Reply::Text("followed"));
  for (const Reply& reply : {Reply::Redirect("file:///etc/passwd", 308), Reply::Redirect("", 308), Reply{308},
                             Reply::Redirect("/there", 302), Reply::Redirect("/there", 307)}) {
    server.On("/x", reply);
    EXPECT_FALSE(hub.Await(agent.GetAsync(url)));
  }
  // The common prefix `:30` covers 302, 307 and 308. Each reply is reported as it came, one line
  // per call.
  EXPECT_THAT(hub.Console().Errors(), AllOf(SizeIs(5), Each(HasSubstr(",response :30"))));
}

TEST_F(Agent, FollowsA308WithItsBodyToTheServerThatAnswers) {
  const sandbox::Authority root;
  // The agent was built before the root was set and still accepts the server, so the roots are not
  // fixed when an agent is constructed.
  http::SetTrustRoots(root.Pem());
  sandbox::Server secure(root.Issue({"127.0.0.1"}));
  test::ForeignHost foreign(root);
  secure.On("/here", Reply::Text("kept"));
  secure.On("/x", Reply::Redirect("/here", 308));
  EXPECT_EQ(hub.Await(agent.PostAsync(secure.Url("/x"), ToBytes("packet"))), ToBytes("kept"));
  EXPECT_EQ(secure.LastRequest("/here").Body, "packet");

  // Another server's answer is the reply; a call that carries secrets stays on its server (see the client's tests).
  secure.On("/x", Reply::Redirect(std::string(test::ForeignHost::kUrl) + "/x", 308));
  // Echoing the body shows that a 308 repeats the POST with its content, while the GET arrives
  // with none.
  foreign.On("/x", [](const sandbox::Request& request) { return Reply::Text("there: " + request.Body); });
  EXPECT_EQ(hub.Await(agent.PostAsync(secure.Url("/x"), ToBytes("packet"))), ToBytes("there: packet"));
  EXPECT_EQ(hub.Await(agent.GetAsync(secure.Url("/x"))), ToBytes("there: "));
  secure.On("/x", Reply::Redirect(url, 308));  // Nor out of TLS.
  EXPECT_FALSE(hub.Await(agent.GetAsync(secure.Url("/x"))));
  // The redirect pointed at this plain server, so its empty list proves that the hop was refused
  // before a request went out.
  EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(Agent, TimesOutAtAnyPointAndStaysUsable) {
  server.On("/x", Reply::Text("a body of some length"));
  AsyncHttpAgentConfig::SetTimeOutMilliseconds(1);  // Only for later agents.
  for (const Fault fault : {Fault::StallBeforeHeaders, Fault::StallMidBody}) {
    const std::size_t before = server.Requests().size();
    // Two faults are queued, one for the GET and one for the POST. Later requests to /x get the
    // lasting answer again, which the last check of the loop relies on.
    server.Once("/x", fault);
    server.Once("/x", fault);
    const auto get = agent.GetAsync(url);
    const auto post = agent.RpcPostAsync(url, {});
    // Both requests must have reached the server before the clock moves, or the fault under test
    // might not be in play yet. In the first round this waits for 2 requests, in the second for 5,
    // since three have been made by then.
    ASSERT_TRUE(server.WaitForRequests(before + 2));
    // The clock stops one millisecond short of the limit of 10000 ms, and the next frame reaches
    // it exactly.
    hub.Frame(9999ms);
    EXPECT_FALSE(get.IsDone() || post.IsDone());
    hub.Frame(1ms);

    EXPECT_EQ(MessageOf(FailureOf(get)), "GetAsync到" + url + " 超时10000ms报错:");
    EXPECT_EQ(MessageOf(FailureOf(post)), "PostAsync到" + url + " 超时10000ms报错:");
    // The outer error carries the text and its cause tells that the call was cancelled. Callers
    // that look for the cause depend on this nesting.
    EXPECT_TRUE(ErrorAs<CancelledError>(ErrorAs<Error>(post.Failure())->Cause()));
    EXPECT_TRUE(hub.Await(agent.GetAsync(url)));
  }
}

TEST_F(Agent, WrapsABrokenReply) {
  // The headers arrive whole and the body does not. A shortened body must never be returned as if
  // it were complete.
  server.On("/x", Reply::Text("a body of some length").With(Fault::CutMidBody));
  EXPECT_EQ(MessageOf(FailureOf(agent.GetAsync(url))), "GetAsync到" + url + " 报错:");
  const std::exception_ptr failure = FailureOf(agent.PostAsync(url, {}));
  EXPECT_EQ(MessageOf(failure), "PostAsync到" + url + "报错:");
  // The kind of transport failure can still be read through the wrapping error.
  EXPECT_EQ(http::TransportFailureOf(failure), http::TransportFailure::Closed);
}

TEST_F(Agent, NeverBypassesItsProxy) {
  sandbox::Server proxy;
  proxy.On("/x", Reply::Text("proxied"));
  // The proxy is set before the clients below are built, and the fixture's own agent is not used
  // here.
  AsyncHttpAgentConfig::SetProxySetting({"127.0.0.1", proxy.Port()});
  EXPECT_EQ(hub.Await(AsyncHttpClient().GetAsync(url)), ToBytes("proxied"));
  // A request through a proxy names the full URL as its target instead of just the path.
  EXPECT_EQ(proxy.LastRequest().Target, url);

  // A proxy with a host but no port, or a port but no host, must make the call fail. Falling back
  // to a direct connection would reach `server`, whose request list is checked at the end.
  for (const Utils::IPPort& half : {Utils::IPPort{"127.0.0.1", 0}, Utils::IPPort{std::nullopt, proxy.Port()}}) {
    AsyncHttpAgentConfig::SetProxySetting(half);
    EXPECT_TRUE(FailureOf(AsyncHttpClient().GetAsync(url)));
  }
  EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(Agent, ValidatesCertificatesInTheStandardWayWhateverElseIsSet) {
  const sandbox::Authority root;
  sandbox::Server secure(root.Issue({"127.0.0.1"}));
  secure.On("/", Reply::Text("ok"));
  AsyncHttpAgentConfig::SetCustomCertificateValidation(false);
  // The validator would accept this certificate, but its root is not trusted yet, so the call must
  // still fail. The second half turns both round: a trusted root and a validator that refuses, and
  // the call succeeds.
  http::SetDefaultCertificateValidator([](const http::ServerCertificate&) { return true; });
  EXPECT_EQ(http::TransportFailureOf(FailureOf(AsyncHttpClient().GetAsync(secure.Url("/")))),
            http::TransportFailure::Trust);

  http::SetTrustRoots(root.Pem());
  http::SetDefaultCertificateValidator([](const http::ServerCertificate&) { return false; });
  EXPECT_EQ(hub.Await(AsyncHttpClient().GetAsync(secure.Url("/"))), ToBytes("ok"));
}

TEST_F(Agent, ComesFromTheFactoryInTheInjectedKind) {
  // Adding one to the port makes the injected type visible from outside through `Port()`.
  struct NextDoor : AsyncRpcHttpAgent {
    NextDoor(std::string ip, std::uint16_t port) : AsyncRpcHttpAgent(std::move(ip), port + 1) {}
  };
  HttpRpcClientFactory& factory = HttpRpcClientFactory::Instance();
  EXPECT_EQ(factory.Create()->Port(), 8362);

  factory.Inject<NextDoor>();
  // This type is refused with an error line, and the earlier injection stays in force: the port 1
  // passed below comes back as 2.
  factory.Inject<AsyncHttpClient>();
  EXPECT_THAT(hub.Console().Errors(), ElementsAre("HttpClientFactory get no concrete INetPack"));
  EXPECT_EQ(factory.Create("h", 1)->Port(), 2);
  // `NextDoor` has no constructor without arguments, so creating one without an address throws.
  EXPECT_THROW(factory.Create(), ArgumentError);
}

}  // namespace
}  // namespace Orvalis::test
