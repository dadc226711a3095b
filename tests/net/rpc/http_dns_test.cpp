#include <array>
#include <future>
#include <set>

#include "orvalis/base/async/combine.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/net/register.h"
#include "orvalis/net/rpc/dns/alipdns_helper.h"
#include "orvalis/net/rpc/dns/internal/no_main_thread_runner.h"
#include "orvalis/net/rpc/dns/safe_dns_resolver.h"
#include "orvalis/platform/build_settings.h"
#include "tests/net/rpc/rpc_fixture.h"

namespace Orvalis::RPC {
namespace {

using Alibaba::pdns::DomainInfo;
using AliPDNS::NoMainThreadRunner;
using Facade = Alibaba::pdns::AlipdnsHelper;
using Android = Alibaba::pdns::Android::AndroidAlipdnsHelper;
using testing::Optional;
using testing::SizeIs;

class HttpDns : public RpcFixture {
 protected:
  ~HttpDns() override { EXPECT_THAT(engine.Native().Misuses(), IsEmpty()); }

  static RPCClient ClientOf(const std::string& host, const RpcServer& server, bool safeDns = true) {
    const std::string address = host + ":" + std::to_string(server.Port());
    return RPCClient::Builder().WithServerOverride(address).WithSafeDNSResolver(safeDns).Build();
  }

  std::vector<std::string> Resolved() {
    std::vector<std::string> texts;
    for (const auto& address : engine.Await(SafeDNSResolver::Resolve("h"))) texts.push_back(address.ToString());
    return texts;
  }

  sandbox::NativeObject& wrapper = dns.Wrapper();
};

TEST_F(HttpDns, NewConnectionsUseEveryAddressAndAReusedOneAsksNothing) {
  RpcServer server;
  server.OnCall(kPing, sandbox::RpcReply());
  server.AlsoListenOn("127.0.0.2");
  dns.List("game.invalid", {"127.0.0.1", "127.0.0.2"});

  std::set<std::string> reached;
  for (std::size_t clients = 1; clients <= 64 && reached.size() < 2; ++clients) {
    const RPCClient client = ClientOf("game.invalid", server);
    Ping(client);
    Ping(client);
    EXPECT_THAT(wrapper.CallLog(), testing::AllOf(SizeIs(clients), testing::Each(R"(getIPsV4ByHost("game.invalid"))")));
    reached.insert(server.LastRequest().LocalAddress);
  }
  EXPECT_THAT(reached, ElementsAre("127.0.0.1", "127.0.0.2"));
}

TEST_F(HttpDns, AnEmptyAnswerFallsBackToTheSystemAndSomeConnectionsNeverAsk) {
  RpcServer server;
  server.OnCall(kPing, sandbox::RpcReply());
  Ping(ClientOf("127.0.0.1", server));
  Ping(ClientOf("localhost", server, false));
  EXPECT_THAT(wrapper.CallLog(), IsEmpty());
  Ping(ClientOf("localhost", server));
  EXPECT_THAT(wrapper.CallLog(), SizeIs(1));
}

TEST_F(HttpDns, AnAddressFromHttpDnsLeavesTheNameToTheCertificateCheck) {
  const sandbox::Authority pinned("Pinned");
  const sandbox::Authority unpinned("Unpinned");
  BuildSettings::Install({.Pins = {.Domains = {"orvalis.test"}, .TrustedRootCertHashes = {pinned.Thumbprint()}}});
  http::SetTrustRoots(pinned.Pem() + unpinned.Pem());
  dns.List("api.orvalis.test", {"127.0.0.2"});

  for (const auto& [root, accepted] : {std::pair{&pinned, true}, {&unpinned, false}}) {
    RpcServer server(root->Issue({"api.orvalis.test"}));
    server.OnCall(kPing, sandbox::RpcReply());
    server.AlsoListenOn("127.0.0.2");
    const RPCClient client = RPCClient::Builder()
                                 .WithServerOverride("api.orvalis.test:" + std::to_string(server.Port()))
                                 .WithHttpsTransport()
                                 .WithSafeDNSResolver()
                                 .WithCertificateValidationPolicy()
                                 .Build();
    const std::exception_ptr failure = FailureOf(client.CallRpc(kPing, {}));
    if (accepted) {
      EXPECT_FALSE(failure) << Describe(failure);
      EXPECT_EQ(server.LastRequest().LocalAddress, "127.0.0.2");
    } else {
      EXPECT_EQ(http::TransportFailureOf(failure), http::TransportFailure::Trust);
      EXPECT_THAT(server.Requests(), IsEmpty());
    }
  }
  EXPECT_THAT(wrapper.CallLog(),
              ElementsAre(R"(getIPsV4ByHost("api.orvalis.test"))", R"(getIPsV4ByHost("api.orvalis.test"))"));
}

TEST_F(HttpDns, ResolveGivesAllAddressesOrNone) {
  wrapper.Answer("getIPsV4ByHost", "10.0.0.2;;10.0.0.1;");
  EXPECT_THAT(Resolved(), ElementsAre("10.0.0.2", "10.0.0.1"));
  EXPECT_THAT(engine.Console().Infos(), ElementsAre("getIPsV4ByHost 线程ID" + std::to_string(CurrentThreadId()),
                                                    StartsWith("线程ID"), "Get ips:\n10.0.0.2,10.0.0.1"));

  for (const sandbox::NativeValue& answer : std::initializer_list<sandbox::NativeValue>{"", nullptr, "10.0.0.1;oops"}) {
    wrapper.Answer("getIPsV4ByHost", answer);
    EXPECT_THAT(Resolved(), IsEmpty());
  }
  wrapper.Fail("getIPsV4ByHost", "no service");
  EXPECT_THAT(Resolved(), IsEmpty());
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(testing::HasSubstr("no service")));
}

TEST_F(HttpDns, EachSetterMakesItsNativeCall) {
  const std::pair<void (*)(), const char*> rows[] = {
      {[] { Facade::setAccessKeyId("id"); }, R"(setAccessKeyId("id"))"},
      {[] { Facade::setAccesskeySecret("key"); }, R"(setAccessKeySecret("key"))"},
      {[] { Facade::setCacheEnable(true); }, "setEnableCache(true)"},
      {[] { Facade::setSchedulePrefetchEnable(true); }, "setEnableSchedulePrefetch(true)"},
      {[] { Facade::setIspEnable(true); }, "setIspEnable(true)"},
      {[] { Facade::setSpeedTestEnable(true); }, "setEnableSpeedTest(true)"},
      {[] { Facade::setShortEnable(true); }, "setEnableShort(true)"},
      {[] { Facade::setIpv6Enable(true); }, "setEnableIPv6(true)"},
      {[] { Facade::setEnableLogger(false); }, "setEnableLogger(false)"},
      {[] { Facade::setCacheCountLimit(1); }, "setMaxCacheSize(1)"},
      {[] { Facade::setSpeedPort(2); }, "setSpeedPort(2)"},
      {[] { Facade::setMaxNegativeCache(3); }, "setMaxNegativeCache(3)"},
      {[] { Facade::setMaxCacheTTL(4); }, "setMaxTtlCache(4)"},
      {[] { Facade::setMinTtlCache(5); }, "setMinTtlCache(5)"},
      {[] { Android::setSchemaType(""); }, R"(setSchemaType("http"))"},
      {[] { Facade::setScheme(2); }, R"(setSchemaType("http"))"},
      {[] { Facade::setScheme(1); }, R"(setSchemaType("https"))"},
      {[] { Facade::setPreloadDomains({}); }, R"(preLoadDomains(""))"},
      {[] { Facade::setPreloadDomainsV4({"a"}); }, R"(preLoadDomains("1", "a"))"},
      {[] { Facade::setPreloadDomainsV6({"a", "b"}); }, R"(preLoadDomains("28", "a;b"))"},
      {[] { Facade::setAccountId("account"); }, ""},
      {[] { Facade::setTimeout(1); }, ""},
  };
  for (const auto& [set, call] : rows) {
    wrapper.ForgetCalls();
    set();
    EXPECT_EQ(text::Join(wrapper.CallLog(), " "), call);
  }

  EXPECT_THAT((std::array{Facade::getAccessKeyId(), Facade::getAccessKeySecret(), Facade::getSchemaType(),
                          Facade::getAccountId()}),
              ElementsAre("id", "key", "https", "sandbox"));
  EXPECT_THAT((std::array{Facade::getSpeedPort(), Facade::getMaxNegativeCache(), Facade::getMaxTtlCache(),
                          Android::getMinTtlCache()}),
              ElementsAre(2, 3, 4, 5));
  EXPECT_TRUE(Facade::getEnableCache() && Facade::isEnableSchedulePrefetch() && Facade::ispEnable() &&
              Facade::isEnableSpeedTest() && Facade::iSEnableShort() && Facade::isEnableIPv6());
  EXPECT_THAT(Facade::getRequestReportInfo(), testing::EndsWith("a;b"));
}

TEST_F(HttpDns, EachLookUpAsksForItsFamily) {
  dns.List("h", {"10.0.0.1", "::1", "10.0.0.2"});
  EXPECT_THAT(Facade::getIpsByCacheWithDomain("h", true), Optional(IsEmpty()));
  EXPECT_THAT(Facade::getIpsByHost("h").Wait(), Optional(SizeIs(3)));
  EXPECT_THAT(Facade::getIPsV6ByHost("h").Wait(), Optional(ElementsAre("::1")));
  EXPECT_THAT(Facade::getIpv4ByCacheWithDomain("h", true), Optional(ElementsAre("10.0.0.1", "10.0.0.2")));
  EXPECT_THAT(Facade::getIpv6ByCacheWithDomain("h", false), Optional(ElementsAre("::1")));
  EXPECT_EQ(Facade::getIPV4ByHost("h").Wait(), "10.0.0.1");
  EXPECT_EQ(Facade::getIPV6ByHost("h").Wait(), "::1");
  EXPECT_EQ(Facade::getIPV4DInfoByUrl("ws://h/a").Wait(),
            (DomainInfo{"0", "ws://10.0.0.1/a", "h", "10.0.0.1", "0", "0", "200"}));
  EXPECT_EQ(Facade::getIPV6DInfoByUrl("ws://h/a").Wait()->data, "::1");
  EXPECT_EQ(Facade::getIPV6DInfoByUrl("ws://other/").Wait(), std::nullopt);
  EXPECT_THAT(Facade::getIPsV4DInfoByUrl("ws://h/a").Wait(), Optional(SizeIs(2)));
  EXPECT_THAT(Facade::getIPsV6DInfoByUrl("ws://h/a").Wait(), Optional(SizeIs(1)));
}

TEST_F(HttpDns, AMalformedListKeepsItsGoodRecordsAndAMalformedRecordFailsTheTask) {
  wrapper.Answer("getIPsV4DInfoByUrl", R"([{"startTime": 1, "stopTime": "2"}, 7, {}])")
      .Answer("getIPV4DInfoByUrl", "{");
  EXPECT_THAT(Facade::getIPsV4DInfoByUrl("u").Wait(),
              Optional(ElementsAre(DomainInfo{.host = std::nullopt, .startTime = "1", .stopTime = "2"})));
  EXPECT_THAT(engine.Console().Errors(), SizeIs(1));
  EXPECT_TRUE(ErrorAs<json::Error>(Facade::getIPV4DInfoByUrl("u").Failure()));
}

TEST_F(HttpDns, OtherThreadsAreAttachedForOneCallEvenIfItFails) {
  RegisterNet();
  engine->Start();
  Facade::setSpeedPort(80);
  EXPECT_EQ(engine.Native().Count().Attaches, 0);

  wrapper.Fail("getSpeedPort", "broken");
  EXPECT_TRUE(RunOnPool(SafeDNSResolver::IsOSSupported).Wait());
  EXPECT_THROW(RunOnPool(Facade::getSpeedPort).Wait(), native::Failure);
  Resolved();
  EXPECT_EQ(engine.Native().Count().Attaches, 3);
  EXPECT_EQ(engine.Native().Count().Detaches, 3);
}

TEST(HttpDnsWithoutAWrapper, GivesDefaultsAndLooksForItAgain) {
  test::TestEngine engine;
  EXPECT_FALSE(SafeDNSResolver::IsOSSupported());
  EXPECT_THAT(engine.Await(SafeDNSResolver::Resolve("h")), IsEmpty());
  EXPECT_EQ(Facade::getIpsByCacheWithDomain("h", true), std::nullopt);
  EXPECT_EQ(Facade::getRequestReportInfo(), "");
  EXPECT_FALSE(Facade::getEnableCache());
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());

  engine.Native().FailOnMissingClasses();
  EXPECT_EQ(Facade::getSchemaType(), std::nullopt);
  EXPECT_THAT(engine.Console().Errors(), SizeIs(1));

  const sandbox::HttpDns late(engine.Native());
  EXPECT_EQ(Facade::getSchemaType(), "http");
}

TEST(NoMainThreadRunner, RunsWorkInOrderOnOneThreadAndSurvivesAFailure) {
  test::TestEngine engine;
  auto& runner = NoMainThreadRunner::Instance();
  std::vector<int> order;
  std::set<int> threads;
  std::vector<Task<>> tasks;
  const Task<int> failing = runner.RunAsync([]() -> int { throw Error("broken"); });
  for (int i = 0; i < 4; ++i) {
    tasks.push_back(runner.RunAsync([&, i] {
      order.push_back(i);
      threads.insert(CurrentThreadId());
    }));
  }
  std::promise<int> awaiter;
  tasks.front().Then(Context::Pool, [&] { awaiter.set_value(CurrentThreadId()); });
  for (int i = 0; i < 4; ++i) tasks.push_back(RunOnPool([&] { runner.Init(); }));
  engine.Await(WhenAll(tasks));

  EXPECT_THAT(order, ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(threads, ElementsAre(testing::Ne(awaiter.get_future().get())));
  EXPECT_EQ(MessageOf(failing.Failure()), "broken");
}

TEST(NoMainThreadRunner, StopsForGoodFromAnyThreadAndAtAnyTime) {
  test::TestEngine engine;
  for (const bool started : {false, true}) {
    auto& runner = NoMainThreadRunner::Instance();
    if (started) {
      runner.Init();
      runner.RunAsync([&] { runner.Stop(); }).Wait();
    }
    runner.Dispose();
    runner.Init();
    const Task<> late = runner.RunAsync([] { ADD_FAILURE(); });
    engine.Restart();
  }
}

}  // namespace
}  // namespace Orvalis::RPC
