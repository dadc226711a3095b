#include <csignal>
#include <cstdlib>

#include "orvalis/base/io/file.h"
#include "orvalis/base/scope_exit.h"
#include "sandbox/server/connection.h"
#include "sandbox/server/listener.h"
#include "tests/base/http/http_fixture.h"
#include "tests/support/foreign_host.h"
#include "tests/support/temp_folder.h"

namespace Orvalis::http {
namespace {

using sandbox::Authority;
using sandbox::Validity;
using test::ForeignHost;
using testing::IsEmpty;

constexpr const char* kName = "api.example.test";
constexpr const char* kUrl = "https://api.example.test/ok";

class HttpSystemRoots : public HttpFixture {
 protected:
  /// Puts a new server behind `kUrl`.
  sandbox::Server& Serve(const sandbox::Identity& certificate) {
    secure.emplace(certificate).On("/ok", Reply::Text("fine"));
    MapHost({kName, 443}, {"127.0.0.1", secure->Port()});
    return *secure;
  }

  CertificateValidator Recording(bool verdict) {
    return [this, verdict](const ServerCertificate& certificate) {
      seen.push_back(certificate);
      return verdict;
    };
  }

  /// A GET that says it carries secrets.
  static Request Secret(std::string url, Headers headers = {}) {
    Request request = Request::Get(std::move(url), std::move(headers));
    request.CarriesSecrets = true;
    return request;
  }

  /// Secrets go only below "example.test" until the scope ends.
  static ScopeExit<void (*)()> LimitSecretsToExampleTest() {
    LimitSecretsToDomains({"example.test"});
    return ScopeExit<void (*)()>([] { LimitSecretsToDomains({}); });
  }

  bool IsRefused(const Task<Response>& reply) {
    const auto* failure = ErrorAs<RequestError>(FailureOf(reply));
    return failure && ErrorAs<TlsAuthenticationError>(failure->Cause()) &&
           RequestFailureOf(reply) == TransportFailure::Trust;
  }

  const Authority root{"Root"};
  std::optional<sandbox::Server> secure;
  std::vector<ServerCertificate> seen;
};

class HttpTls : public HttpSystemRoots {
 protected:
  HttpTls() { SetTrustRoots(root.Pem()); }
};

TEST_F(HttpSystemRoots, AreTrustedUntilTheHostSetsOthers) {
  const test::TempFolder folder;
  io::ReplaceFile(folder / "roots.pem", root.Pem());
  setenv("SSL_CERT_FILE", (folder / "roots.pem").c_str(), 1);
  const ScopeExit restore([] { unsetenv("SSL_CERT_FILE"); });

  const Authority stranger("Stranger");
  Serve(stranger.Issue({kName}));
  EXPECT_TRUE(IsRefused(Client().Get(kUrl)));
  Serve(root.Issue({kName}));
  EXPECT_EQ(TextOf(Client().Get(kUrl)), "fine");
  SetTrustRoots(stranger.Pem());
  EXPECT_TRUE(IsRefused(Client().Get(kUrl)));
}

TEST_F(HttpTls, ShowsTheValidatorTheWholeChainOncePerConnection) {
  const Authority middle = root.Intermediate("Middle");
  const sandbox::Identity leaf = middle.Issue({"*.example.test"});
  SetTrustRoots(middle.Pem() + root.Pem());  // A trusted intermediate must not end the chain.
  Serve(leaf);
  Client client({.Validator = Recording(true)});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TextOf(client.Get(kUrl)), "fine");

  EXPECT_EQ(secure->Handshakes(), 1);
  EXPECT_EQ(secure->LastRequest().Header("Host"), kName);
  ASSERT_EQ(seen.size(), 1);
  EXPECT_TRUE(PassesStandardValidation(seen[0]));
  EXPECT_EQ(seen[0].Host, kName);
  const auto is = [](const std::string& print) { return testing::Field(&crypto::Certificate::Thumbprint, print); };
  ASSERT_THAT(seen[0].Chain, ElementsAre(is(leaf.Thumbprint), is(middle.Thumbprint()), is(root.Thumbprint())));
  EXPECT_LT(seen[0].Chain[0].NotBefore, seen[0].VerificationTime);
  EXPECT_LT(seen[0].VerificationTime, seen[0].Chain[0].NotAfter);
}

TEST_F(HttpTls, RefusesBadChainsUnlessAValidatorOverrules) {
  const Authority expiredRoot("Old", Validity::Expired);
  const Authority stranger("Stranger");
  SetTrustRoots(root.Pem() + expiredRoot.Pem());
  sandbox::Identity withItsOwnRoot = stranger.Issue({kName});
  withItsOwnRoot.IntermediatesPem = stranger.Pem();

  for (const auto& [certificate, error] : std::initializer_list<std::pair<sandbox::Identity, ChainError>>{
           {root.Issue({kName}, Validity::Expired), ChainError::OutsideValidity},
           {expiredRoot.Issue({kName}), ChainError::OutsideValidity},
           {expiredRoot.Intermediate("Older", Validity::Expired).Issue({kName}), ChainError::OutsideValidity},
           {stranger.Issue({kName}), ChainError::MissingIssuer},
           {withItsOwnRoot, ChainError::UntrustedRoot},
       }) {
    Serve(certificate);
    EXPECT_TRUE(IsRefused(Client().Get(kUrl)));
    EXPECT_TRUE(secure->Requests().empty());
    EXPECT_EQ(TextOf(Client({.Validator = Recording(true)}).Get(kUrl)), "fine");
    EXPECT_THAT(seen.back().ChainErrors, ElementsAre(error));
  }
}

TEST_F(HttpTls, JudgesValidityByTheRuntimesClock) {
  Serve(root.Issue({kName}));
  runtime.Clock().SetUtcNow(DateTime::UnixEpoch());
  EXPECT_TRUE(IsRefused(Client().Get(kUrl)));
  EXPECT_EQ(TextOf(Client({.Validator = Recording(true)}).Get(kUrl)), "fine");
  EXPECT_THAT(seen.at(0).ChainErrors, ElementsAre(ChainError::OutsideValidity));
  EXPECT_EQ(seen.at(0).VerificationTime, DateTime::UnixEpoch());
}

TEST_F(HttpTls, ChecksAChosenAddressAgainstTheName) {
  Serve(root.Issue({"127.0.0.2"})).AlsoListenOn("127.0.0.2");
  Client client({.Validator = Recording(true), .ChooseAddress = [](auto, auto) {
                   return Task<std::optional<IpAddress>>::Completed(IpAddress::TryParse("127.0.0.2"));
                 }});
  EXPECT_TRUE(IsRefused(client.Get(kUrl)));
  EXPECT_EQ(seen.at(0).Host, kName);
}

TEST_F(HttpTls, NeverAcceptsAnotherName) {
  Serve(root.Issue({"other.example.test", "127.0.0.1"}));
  EXPECT_TRUE(IsRefused(Client({.Validator = Recording(true)}).Get(kUrl)));
  EXPECT_TRUE(seen.at(0).NameMismatch);
  EXPECT_EQ(TextOf(Client().Get(secure->Url("/ok"))), "fine");
}

TEST_F(HttpTls, NoConnectionOrSessionGetsPastAValidator) {
  Serve(root.Issue({kName}));
  Client plain;
  Client own({.Validator = PassesStandardValidation});
  EXPECT_EQ(TextOf(plain.Get(kUrl)), "fine");
  EXPECT_TRUE(IsRefused(Client({.Validator = Recording(false)}).Get(kUrl)));
  EXPECT_TRUE(IsRefused(Client({.Validator = [](const auto&) -> bool { throw Error("no"); }}).Get(kUrl)));

  SetDefaultCertificateValidator(Recording(false));
  EXPECT_TRUE(IsRefused(plain.Get(kUrl)));
  EXPECT_EQ(TextOf(own.Get(kUrl)), "fine");

  seen.clear();
  secure->On("/ok", Reply{}.With("Connection", "close"));
  Client reconnecting({.Validator = Recording(true)});
  for (int i = 0; i < 3; ++i) runtime.Await(reconnecting.Get(kUrl));
  EXPECT_EQ(seen.size(), 3);

  SetTrustRoots(Authority("Other").Pem());
  EXPECT_TRUE(IsRefused(own.Get(kUrl)));
  EXPECT_THROW(SetTrustRoots("no certificate"), crypto::CryptoError);
}

TEST_F(HttpTls, ChecksABareAddressAgainstTheHostHeader) {
  Serve(root.Issue({kName}));
  MapHost({"10.0.0.5", 17233}, {"127.0.0.1", secure->Port()});
  Client client({.BaseAddress = Uri::Parse("https://10.0.0.5:17233/"), .Validator = Recording(true)});
  for (const char* host : {kName, "API.example.test."}) {
    EXPECT_EQ(TextOf(client.Send(Request::Get("ok", {{"Host", host}}))), "fine");
    EXPECT_EQ(secure->LastRequest().Header("Host"), host);
    EXPECT_EQ(seen.back().Host, kName);
  }
  EXPECT_TRUE(IsRefused(client.Get("ok")));
}

TEST_F(HttpTls, NeverFollowsARedirectOutOfTls) {
  Serve(root.Issue({kName})).On("/down", Reply::Redirect(server.Url("/ok")));
  server.On("/up", Reply::Redirect("https://api.example.test/down"));
  EXPECT_EQ(runtime.Await(Client().Get(server.Url("/up"))).Location(), Uri::Parse(server.Url("/ok")));
  EXPECT_TRUE(server.Requests("/ok").empty());
}

TEST_F(HttpTls, TakesNoSecretToAnotherOriginButMovesAPlainRequestThere) {
  Serve(root.Issue({kName}));
  ForeignHost foreign(root);
  foreign.On("/end",
             [](const sandbox::Request& request) { return Reply::Text("there: " + request.Method + request.Body); });
  const std::string away = std::string(ForeignHost::kUrl) + "/end";
  Client client;
  client.EditDefaultHeaders([](Headers& headers) { headers = {{"x-game-id", "g"}}; });

  for (const int status : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(status);
    secure->On("/moved", Reply::Redirect(away, status));
    const std::size_t before = foreign.Requests().size();
    // What carries a secret, or a credential of the first server, stays there, and its answer is the redirect.
    Request marked = Request::Post("https://api.example.test/moved", "text/plain", ToBytes("password"));
    marked.CarriesSecrets = true;
    EXPECT_EQ(runtime.Await(client.Send(marked)).Status(), status);
    for (const auto& [name, value] : {std::pair{"Authorization", "Bearer t"}, {"Cookie", "session=s"}}) {
      EXPECT_EQ(runtime.Await(client.Send(Request::Get("https://api.example.test/moved", {{name, value}}))).Status(),
                status)
          << name;
    }
    EXPECT_EQ(foreign.Requests().size(), before);

    // A plain post goes on, with its body where the status keeps it, and the second server's answer is the reply.
    const auto post = client.Send(Request::Post("https://api.example.test/moved", "text/plain", ToBytes("packet")));
    EXPECT_EQ(TextOf(post), status >= 307 ? "there: POSTpacket" : "there: GET");
    EXPECT_EQ(foreign.LastRequest().Header("x-game-id"), "g");
  }

  // The name that a request was for stays behind.
  MapHost({"10.0.0.5", 443}, {"127.0.0.1", secure->Port()});
  EXPECT_EQ(runtime.Await(client.Send(Request::Get("https://10.0.0.5/moved", {{"Host", kName}}))).Status(), 200);
  EXPECT_EQ(foreign.LastRequest().Header("Host"), ForeignHost::kHost);
}

TEST_F(HttpTls, SendsSecretsOnlyBelowTheDomainsThatTheyAreLimitedTo) {
  Serve(root.Issue({kName, "*.api.example.test"}));
  MapHost({"example.test.attacker.test", 443}, {"127.0.0.1", secure->Port()});
  MapHost({"10.0.0.5", 443}, {"127.0.0.1", secure->Port()});
  const ForeignHost foreign(root);
  const ScopeExit anywhere = LimitSecretsToExampleTest();
  Client client;

  for (const Request& request :
       {Secret("https://API.Example.Test/ok"), Secret("https://10.0.0.5/ok", {{"Host", kName}}),
        Secret("https://10.0.0.5/ok", {{"Host", "Deep.API.example.test."}})}) {
    EXPECT_EQ(TextOf(client.Send(request)), "fine") << request.Url;
  }
  const std::size_t served = secure->Requests().size();
  for (const Request& request :
       {Secret("https://elsewhere.test/ok"), Secret("https://example.test.attacker.test/ok"),
        Secret("https://10.0.0.5/ok"), Request::Get("https://elsewhere.test/ok", {{"Authorization", "Bearer t"}})}) {
    const std::exception_ptr refusal = FailureOf(client.Send(request));
    EXPECT_TRUE(ErrorAs<InsecureTransportError>(refusal)) << request.Url << ": " << Describe(refusal);
  }
  EXPECT_EQ(secure->Requests().size(), served);
  EXPECT_THAT(foreign.Requests(), IsEmpty());
  EXPECT_FALSE(MayCarrySecrets(Uri::Parse("https://elsewhere.test/")));
  EXPECT_TRUE(MayCarrySecrets(Uri::Parse("https://api.example.test/")));

  // What carries none goes anywhere.
  EXPECT_EQ(TextOf(client.Get("https://elsewhere.test/ok")), "{}");
}

TEST_F(HttpTls, SendsNoSecretOutsideThePinnedDomainsHoweverTheHostIsSpelt) {
  Serve(root.Issue({kName}));
  const ForeignHost foreign(root);
  const ScopeExit anywhere = LimitSecretsToExampleTest();
  Client plain;
  Client based({.BaseAddress = Uri::Parse("https://api.example.test/")});
  const std::pair<Client*, Request> attempts[] = {
      {&plain, Secret("https://example.test@elsewhere.test/ok")},
      {&plain, Secret("https://api.example.test:443@elsewhere.test/ok")},
      {&plain, Secret("https://ELSEWHERE.test./ok")},
      {&plain, Secret(" https://elsewhere.test:443/ok ")},
      {&plain, Secret("https://elsewhere.test/ok", {{"Host", "example.test@elsewhere.test"}})},
      {&plain, Secret("https://elsewhere.test/ok", {{"Host", "elsewhere.test#.example.test"}})},
      {&plain, Request::Get("https://elsewhere.test/ok", {{"cookie", "session=s"}})},
      {&based, Secret("https://elsewhere.test/ok")},
      {&based, Secret("//elsewhere.test/ok")},
  };
  for (const auto& [client, request] : attempts) {
    SCOPED_TRACE(request.Url);
    EXPECT_TRUE(ErrorAs<InsecureTransportError>(FailureOf(client->Send(request))));
  }
  EXPECT_THAT(foreign.Requests(), IsEmpty());
}

TEST_F(HttpTls, MovesAPlainRequestFromHttpToHttpsOfTheSameHost) {
  Serve(root.Issue({kName}));
  sandbox::Server& plain = server;
  MapHost({kName, 80}, {"127.0.0.1", plain.Port()});
  plain.On("/ok", Reply::Redirect(kUrl, 308));
  EXPECT_EQ(TextOf(Client().Send(Request::Post("http://api.example.test/ok", "text/plain", ToBytes("p")))), "fine");
  EXPECT_EQ(secure->LastRequest("/ok").Body, "p");
}

TEST_F(HttpTls, AsksTheRedirectRuleWithTheNamesThatCertificatesBear) {
  Serve(root.Issue({kName}));
  const ForeignHost foreign(root);
  secure->On("/here", Reply::Redirect("/ok"));
  secure->On("/away", Reply::Redirect(std::string(ForeignHost::kUrl) + "/end"));
  MapHost({"10.0.0.5", 17233}, {"127.0.0.1", secure->Port()});
  std::vector<std::pair<std::string, std::string>> asked;
  Client own({.BaseAddress = Uri::Parse("https://10.0.0.5:17233/"), .MayRedirect = [&](const Uri& from, const Uri& to) {
                asked.emplace_back(from.ToString(), to.ToString());
                return to.Host() == kName;
              }});
  EXPECT_EQ(TextOf(own.Send(Request::Get("here", {{"Host", kName}}))), "fine");
  EXPECT_EQ(runtime.Await(own.Send(Request::Get("away", {{"Host", kName}}))).Status(), 302);
  EXPECT_THAT(asked, ElementsAre(Pair("https://api.example.test:17233/here", "https://api.example.test:17233/ok"),
                                 Pair("https://api.example.test:17233/away", "https://elsewhere.test/end")));
  EXPECT_THAT(foreign.Requests(), IsEmpty());

  // The process-wide rule holds every client that has none of its own, and what a rule throws fails the request.
  SetDefaultRedirectRule([](const Uri&, const Uri&) -> bool { throw InvalidOperationError("refused"); });
  EXPECT_EQ(MessageOf(FailureOf(Client().Get("https://api.example.test/away"))), "refused");
  Client trusting({.MayRedirect = [](const Uri&, const Uri&) { return true; }});
  EXPECT_EQ(TextOf(trusting.Get("https://api.example.test/here")), "fine");
  SetDefaultRedirectRule(nullptr);
  EXPECT_EQ(TextOf(Client().Get("https://api.example.test/away")), "{}");
}

TEST_F(HttpTls, TunnelsThroughAProxy) {
  Serve(root.Issue({kName})).On("/ok", Reply::Text("made", 201));
  MapHost({"proxy.example.test", 8080}, {"127.0.0.1", secure->Port()});
  Client client({.Proxy = Endpoint{"proxy.example.test", 8080}});
  const Request request = Request::Get("https://10.0.0.5/ok", {{"Host", kName}, {"Authorization", "Bearer t"}});
  EXPECT_EQ(runtime.Await(client.Open(request)).Status(), 201);
  EXPECT_EQ(secure->Requests().at(0).Target, "10.0.0.5:443");
  EXPECT_FALSE(secure->Requests().at(0).Header("Authorization"));

  SetDefaultCertificateValidator(Recording(false));
  EXPECT_TRUE(IsRefused(client.Send(request)));
  EXPECT_EQ(seen.at(0).Host, kName);
}

TEST_F(HttpTls, NeverTakesAProxysAnswerForTheServers) {
  const sandbox::Listener proxy("127.0.0.1", 0, [&](sandbox::Connection& connection) {
    connection.Read(1024);
    connection.Write("HTTP/1.1 302 Found\r\nLocation: https://other.test/\r\nContent-Length: 2\r\n\r\nhi");
    connection.Flush();
  });
  Client client({.FollowRedirects = false, .Proxy = Endpoint{"127.0.0.1", proxy.Port()}});
  EXPECT_TRUE(ErrorAs<RequestError>(FailureOf(client.Open(Request::Get(kUrl)))));
}

TEST_F(HttpTls, ReportsABrokenHandshakeAsFailedAuthentication) {
  const sandbox::Listener hangsUp("127.0.0.1", 0, [](sandbox::Connection&) {});
  MapHost({kName, 443}, {"127.0.0.1", hangsUp.Port()});
  const Task<Response> reply = Client().Get(kUrl);
  const auto* failure = ErrorAs<RequestError>(FailureOf(reply));
  ASSERT_TRUE(failure);
  EXPECT_TRUE(ErrorAs<TlsAuthenticationError>(failure->Cause())) << Describe(*failure);
}

TEST_F(HttpTls, StreamsThroughPausesAndSurvivesAServerThatLeaves) {
  Serve(root.Issue({kName})).On("/large", Reply::Binary(std::string(100'003, 'x')).Repeated(100));
  std::signal(SIGPIPE, SIG_DFL);
  Client client;
  Response reply = runtime.Await(client.Open(Request::Get("https://api.example.test/large")));
  EXPECT_EQ(TextOf(client.Get(kUrl)), "fine");
  EXPECT_EQ(runtime.Await(reply.ReadAll()).size(), 10'000'300);

  secure->Once("/ok", Fault::StallBeforeHeaders);
  const Task<Response> upload = client.Send(Request::Post(kUrl, "text/plain", Bytes(32 << 20)));
  secure.reset();
  EXPECT_TRUE(ErrorAs<RequestError>(FailureOf(upload)));
}

}  // namespace
}  // namespace Orvalis::http
