#include <cstdlib>

#include "orvalis/base/async/combine.h"
#include "sandbox/server/listener.h"
#include "tests/base/http/http_fixture.h"

namespace Orvalis::http {
namespace {

using HttpClient = HttpFixture;
using testing::_;

TEST_F(HttpClient, SendsOnlyWhatItIsToldOverOneConnection) {
  Client client({.BaseAddress = Uri::Parse(server.Url("/base/"))});
  const Bytes large(2'000'000, 0);

  runtime.Await(client.Send({.Method = Method::Put, .Url = "put", .Body = large}));
  runtime.Await(client.Send(Request::Post("/a b?q=1", "application/json; charset=utf-8")));
  EXPECT_EQ(TextOf(client.Send(Request::Get("/ok", {{"If-None-Match", ""}, {"Content-Length", "9"}}))), "fine");

  const auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 3);
  EXPECT_EQ(seen[0].Method + " " + seen[0].Target, "PUT /base/put");
  EXPECT_THAT(seen[0].Headers, ElementsAre(Pair("Host", _), Pair("Content-Length", "2000000")));
  EXPECT_TRUE(seen[0].Body == AsText(large));
  EXPECT_EQ(seen[1].Method + " " + seen[1].Target, "POST /a%20b?q=1");
  EXPECT_THAT(seen[1].Headers, ElementsAre(Pair("Host", _), Pair("Content-Type", "application/json; charset=utf-8"),
                                           Pair("Content-Length", "0")));
  EXPECT_EQ(seen[2].Method, "GET");
  EXPECT_THAT(seen[2].Headers, ElementsAre(Pair("Host", _), Pair("If-None-Match", "")));
  EXPECT_EQ(server.Connections(), 1);
}

TEST_F(HttpClient, CopiesDefaultHeadersAtTheCallButThoseThatARequestLeavesOut) {
  Client client;
  client.EditDefaultHeaders([](Headers& headers) { headers = {{"x-a", "1"}, {"x-a", "2"}, {"x-b", "default"}}; });
  auto reply = client.Send(Request::Get(server.Url("/ok"), {{"X-B", "own"}}));
  client.EditDefaultHeaders([](Headers& headers) { headers.Set("X-A", "3"); });
  runtime.Await(std::move(reply));
  EXPECT_THAT(server.LastRequest().Headers,
              ElementsAre(Pair("Host", _), Pair("x-a", "1"), Pair("x-a", "2"), Pair("X-B", "own")));
  EXPECT_EQ(client.DefaultHeaders().ToString(), "x-b: default\r\nX-A: 3\r\n");

  Request bare = Request::Get(server.Url("/ok"));
  bare.OmittedDefaults = {"x-a"};
  runtime.Await(client.Send(std::move(bare)));
  EXPECT_THAT(server.LastRequest().Headers, ElementsAre(Pair("Host", _), Pair("x-b", "default")));
}

TEST_F(HttpClient, RefusesHeadersThatWouldInjectOthers) {
  Client client;
  client.EditDefaultHeaders([](Headers& headers) { headers.Add("x-a", "1"); });
  for (const Header& bad : {Header{"x-b", "secret\r\nx-c: 1"},
                            {"x-b", "secret\n"},
                            {"x-b", {"a\0b", 3}},
                            {"x-b: secret", ""},
                            {"", "secret"}}) {
    const auto edit = [&](Headers& headers) {
      headers.Remove("x-a");
      headers.Add(bad.Name, bad.Value);
    };
    EXPECT_THAT([&] { client.EditDefaultHeaders(edit); },
                testing::ThrowsMessage<FormatError>(testing::Not(testing::HasSubstr("secret"))));
  }
  EXPECT_EQ(client.DefaultHeaders().ToString(), "x-a: 1\r\n");

  // A request of the caller's own fails as it is written, before anything goes out.
  EXPECT_THROW(runtime.Await(client.Send(Request::Get(server.Url("/ok"), {{"x-b", "a\r\nx-c: 1"}}))), FormatError);
  EXPECT_THAT(server.Requests(), testing::IsEmpty());
}

TEST_F(HttpClient, HandsOverTheFinalHeadWithFixedSpellings) {
  server.On("/raw", Reply::Raw("HTTP/1.1 103 Early Hints\r\nLink: a\r\n\r\n"
                               "HTTP/1.1 429 Slow down\r\nretry-after: 5\r\nX-TRACE-ID:t\r\nRETRY-AFTER:  7 \r\n"
                               "X-Own: a\r\n\tb\r\nx-own:\r\nbad name: 1\r\ncontent-encoding: gzip\r\n"
                               "HTTP/1.1 200 OK: not a status line\r\n"
                               "transfer-encoding: chunked\r\n\r\n2\r\nhi\r\n0\r\nTrailer: 1\r\n\r\n"));
  Response reply = runtime.Await(Client().Open(Request::Get(server.Url("/raw"))));
  EXPECT_EQ(StatusName(reply.Status()), "TooManyRequests");
  EXPECT_EQ(reply.Headers().ToMap(), (HeaderMap{{"Retry-After", {"5", "7"}},
                                                {"x-trace-id", {"t"}},
                                                {"X-Own", {"a b", ""}},
                                                {"Content-Encoding", {"gzip"}},
                                                {"Transfer-Encoding", {"chunked"}}}));
  EXPECT_EQ(runtime.Await(reply.ReadText()), "hi");
}

TEST_F(HttpClient, ReportsBadUrlsThroughTheTask) {
  Client client;
  EXPECT_TRUE(ErrorAs<InvalidOperationError>(FailureOf(client.Get(""))));
  EXPECT_TRUE(ErrorAs<InvalidOperationError>(FailureOf(client.Get("/Time/UtcNow"))));
  EXPECT_TRUE(ErrorAs<FormatError>(FailureOf(client.Get("http://:8362/"))));
  EXPECT_TRUE(ErrorAs<ArgumentError>(FailureOf(client.Get("file:///etc/passwd"))));
}

TEST_F(HttpClient, SendsNoSecretOverPlainHttp) {
  Client client({.BaseAddress = Uri::Parse(server.Url("/"))});
  Client withToken;
  withToken.EditDefaultHeaders([](Headers& headers) { headers.Set("Authorization", "Bearer t"); });
  Request marked = Request::Post(server.Url("/ok"), "text/plain", ToBytes("password"));
  marked.CarriesSecrets = true;
  const std::pair<Client*, Request> secrets[] = {
      {&client, marked},
      {&client, Request::Get("ok", {{"Cookie", "session=s"}})},
      {&withToken, Request::Get(server.Url("/ok"))},
  };
  for (const auto& [sender, request] : secrets) {
    const std::exception_ptr failure = FailureOf(sender->Open(request));
    const auto* refusal = ErrorAs<InsecureTransportError>(failure);
    ASSERT_TRUE(refusal) << Describe(failure);
    EXPECT_EQ(refusal->Message(), "Refused to send secrets to 127.0.0.1 over plain HTTP; it must be reached by HTTPS.");
  }
  EXPECT_EQ(server.Connections(), 0);

  Request withoutToken = Request::Get(server.Url("/ok"));
  withoutToken.OmittedDefaults = {"Authorization"};
  EXPECT_EQ(TextOf(withToken.Send(withoutToken)), "fine");
  AllowSecretsOverPlainHttp(true);
  for (const auto& [sender, request] : secrets) EXPECT_EQ(TextOf(sender->Send(request)), "fine");
  EXPECT_EQ(server.LastRequest().Header("Authorization"), "Bearer t");
}

TEST_F(HttpClient, TellsFailuresApartAndStaysUsable) {
  const sandbox::ClosedPort closed;
  server.On("/cut-early", Reply{}.With(Fault::CutBeforeHeaders));
  server.On("/cut-head", Reply::Raw("HTTP/1.1 200 OK\r\nServer: a\r\n"));
  server.On("/cut-body", Reply::Text("0123456789").With(Fault::CutMidBody));
  server.On("/bad-chunk", Reply::Raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"));
  server.On("/garbage", Reply::Raw("SSH-2.0\r\n\r\n"));
  server.On("/large-body", Reply::Text("0123456789").Repeated(11));
  Reply largeHead;
  largeHead.Headers.assign(40, {"X-Pad", std::string(4000, 'x')});
  server.On("/large-head", largeHead);

  Client client({.MaxBodySize = 100});
  for (const auto& [url, kind] : std::initializer_list<std::pair<std::string, TransportFailure>>{
           {"http://" + std::string(70, 'a') + ".invalid/secret", TransportFailure::Resolve},
           {closed.Url("/secret"), TransportFailure::Connect},
           {server.Url("/cut-early"), TransportFailure::Closed},
           {server.Url("/cut-head"), TransportFailure::Closed},
           {server.Url("/cut-body?secret"), TransportFailure::Closed},
           {server.Url("/bad-chunk"), TransportFailure::Receive},
           {server.Url("/garbage"), TransportFailure::Protocol},
           {server.Url("/large-body"), TransportFailure::TooLarge},
           {server.Url("/large-head"), TransportFailure::TooLarge},
       }) {
    const Task<Response> reply = client.Get(url);
    EXPECT_EQ(RequestFailureOf(reply), kind) << url << ": " << Describe(reply.Failure());
    EXPECT_THAT(Describe(reply.Failure()), testing::Not(testing::HasSubstr("secret")));
    EXPECT_EQ(TextOf(client.Get(server.Url("/ok"))), "fine");
  }
}

TEST_F(HttpClient, TimeOutCoversTheExchangeToItsLastByte) {
  Client client;
  client.SetTimeout(10s);
  std::size_t requests = 0;
  for (const Fault fault : {Fault::StallBeforeHeaders, Fault::StallMidBody}) {
    server.Once("/ok", fault);
    const Task<Response> reply = client.Get(server.Url("/ok"));
    ASSERT_TRUE(server.WaitForRequests(++requests));
    runtime.Advance(9999ms);
    EXPECT_FALSE(reply.IsDone());
    runtime.Advance(1ms);
    EXPECT_TRUE(TimesOut(reply));
    EXPECT_TRUE(server.WaitUntilDisconnected());
  }
  EXPECT_EQ(TextOf(client.Get(server.Url("/ok"))), "fine");
  EXPECT_FALSE(runtime.UntilNextTimer());
}

TEST_F(HttpClient, CancelsOneRequestAndNoOther) {
  server.On("/slow", Reply::Text("late").With(Fault::StallBeforeHeaders));
  Client client;
  std::stop_source stop;
  const Task<Response> cancelled = client.Get(server.Url("/slow"), stop.get_token());
  Task<Response> other = client.Get(server.Url("/slow"));
  ASSERT_TRUE(server.WaitForRequests(2));

  stop.request_stop();
  EXPECT_TRUE(ErrorAs<CancelledError>(FailureOf(cancelled)));
  EXPECT_FALSE(TimesOut(cancelled));
  EXPECT_TRUE(ErrorAs<CancelledError>(FailureOf(client.Get(server.Url("/ok"), stop.get_token()))));
  server.Release();
  EXPECT_EQ(TextOf(std::move(other)), "late");
  EXPECT_TRUE(server.Requests("/ok").empty());
}

TEST_F(HttpClient, KeepsConcurrentRepliesApartAndClosesItsConnectionsAtItsEnd) {
  server.On("/echo", [](const sandbox::Request& request) { return Reply::Text(request.Body); });
  auto client = std::make_shared<Client>();
  std::vector<Task<bool>> calls;
  for (int i = 0; i < 200; ++i) {
    calls.push_back([](std::shared_ptr<Client> shared, std::string url, std::string text) -> Task<bool> {
      co_await SwitchTo(Context::Pool);
      shared->EditDefaultHeaders([&](Headers& headers) { headers.Set("x-latest", text); });
      Response reply = co_await shared->Open(Request::Post(url, "text/plain", ToBytes(text)));
      co_return co_await reply.ReadText() == text;
    }(client, server.Url("/echo"), std::to_string(i)));
  }
  client.reset();
  EXPECT_THAT(WhenAll(std::move(calls)).Wait(), testing::Each(true));
  EXPECT_TRUE(server.WaitUntilDisconnected());
}

TEST_F(HttpClient, FollowsRedirectsWithinTheOriginWithWhatTheStatusKeeps) {
  const sandbox::Authority root;  // A token goes only over TLS.
  SetTrustRoots(root.Pem());
  sandbox::Server origin(root.Issue({"127.0.0.1"}));
  origin.On("/next", Reply::Text("here"));
  Client client;
  client.EditDefaultHeaders([](Headers& headers) { headers = {{"Authorization", "Bearer t"}, {"x-game-id", "g"}}; });

  for (const int status : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(status);
    origin.Once("/a/start", Reply::Redirect("../next", status));
    EXPECT_EQ(TextOf(client.Send(Request::Post(origin.Url("/a/start"), "text/plain", ToBytes("body")))), "here");
    const sandbox::Request last = origin.LastRequest("/next");
    EXPECT_EQ(last.Method + last.Body + last.Header("Content-Type").value_or(""),
              status >= 307 ? "POSTbodytext/plain" : "GET");
    EXPECT_EQ(last.Header("Authorization"), "Bearer t");
    EXPECT_EQ(last.Header("x-game-id"), "g");
  }
}

TEST_F(HttpClient, HandsOverRedirectsThatItMustNotFollow) {
  for (const char* location : {"file:///etc/passwd", "", "http://h:99999/", "/loop"}) {
    server.On("/loop", Reply::Redirect(location));
    EXPECT_EQ(runtime.Await(Client().Get(server.Url("/loop"))).Status(), 302) << location;
  }
  EXPECT_EQ(server.Requests().size(), 3 + 21);

  server.On("/a/moved", Reply::Redirect("b?c", 308));
  const Response reply = runtime.Await(Client({.FollowRedirects = false}).Get(server.Url("/a/moved")));
  EXPECT_EQ(reply.Location(), Uri::Parse(server.Url("/a/b?c")));
}

TEST_F(HttpClient, UsesItsOwnProxyAndNeverTheEnvironments) {
  const sandbox::ClosedPort closed;
  setenv("http_proxy", closed.Url().c_str(), 1);
  EXPECT_EQ(TextOf(Client().Get(server.Url("/ok"))), "fine");
  unsetenv("http_proxy");

  setenv("no_proxy", "*", 1);
  EXPECT_EQ(TextOf(Client({.Proxy = Endpoint{"127.0.0.1", server.Port()}}).Get("http://localhost:7233/ok")), "fine");
  EXPECT_EQ(server.LastRequest().Target, "http://localhost:7233/ok");
  unsetenv("no_proxy");
}

TEST(HttpShutdown, EndsWithRequestsInEveryState) {
  sandbox::Server server;
  server.On("/silent", Reply{}.With(Fault::StallBeforeHeaders));
  server.On("/stalled", Reply::Text("0123456789").With(Fault::StallMidBody));
  server.On("/endless", Reply::Binary(std::string(1 << 16, 'x')).Repeated(1 << 20));
  server.On("/ok", Reply{});
  Client survivor;
  std::optional<Response> unread;
  std::atomic<int> lateCallbacks = 0;
  const auto frame = std::make_shared<int>();
  const auto watch = [](auto task, std::shared_ptr<int>, std::atomic<int>* late) -> Task<> {
    try {
      co_await std::move(task).Anywhere();
    } catch (const Error&) {  // NOLINT(bugprone-empty-catch): a failure that comes late is as late as a reply
    }
    ++*late;
  };
  {
    const CompletionSource<std::optional<IpAddress>> never;
    test::TestRuntime runtime;
    Client choosing({.ChooseAddress = [&](auto, auto) { return never.GetTask(); }});
    unread = runtime.Await(survivor.Open(Request::Get(server.Url("/endless"))));
    Response stalled = runtime.Await(survivor.Open(Request::Get(server.Url("/stalled"))));
    watch(stalled.ReadAll(), frame, &lateCallbacks).Forget();
    watch(survivor.Get(server.Url("/silent")), frame, &lateCallbacks).Forget();
    watch(choosing.Get("http://example.test/"), frame, &lateCallbacks).Forget();
    runtime.Post(Context::Pool, [&] { EXPECT_THROW(survivor.Get(server.Url("/silent")).Wait(), CancelledError); });
    ASSERT_TRUE(server.WaitForRequests(2, "/silent"));
    for (int i = 0; i < 20; ++i) watch(survivor.Get(server.Url("/silent")), frame, &lateCallbacks).Forget();
  }
  EXPECT_EQ(lateCallbacks, 0);
  EXPECT_EQ(frame.use_count(), 1);
  EXPECT_TRUE(server.WaitUntilDisconnected());

  test::TestRuntime next;
  EXPECT_THROW(next.Await(unread->ReadAll()), CancelledError);
  EXPECT_EQ(next.Await(survivor.Get(server.Url("/ok"))).Status(), 200);
}

}  // namespace
}  // namespace Orvalis::http
