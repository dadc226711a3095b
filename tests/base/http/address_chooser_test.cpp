/*
 * Lets a caller-supplied function choose the address for a connection and checks when it is asked
 * and what its answer changes. The server listens on several loopback addresses and records the
 * one each request came in on, which reveals the choice. Most tests therefore send a request and
 * read that address back. The final test calls the resolver directly, without a client.
 */
#include <atomic>

#include "tests/base/http/http_fixture.h"

namespace Orvalis::http {
namespace {

using Choice = Task<std::optional<IpAddress>>;

constexpr const char* kName = "game.example.test";
constexpr const char* kUrl = "http://game.example.test:7233/ok";

class HttpAddressChooser : public HttpFixture {
 protected:
  HttpAddressChooser() {
    server.AlsoListenOn("127.0.0.2");
    server.AlsoListenOn("127.0.0.3");
    MapHost({kName, 7233}, {"127.0.0.1", server.Port()});
  }

  /// Gives the answers in turn, round and round. An empty one is no answer.
  ClientOptions Answering(std::vector<std::string> answers) {
    // The counter belongs to the fixture and the answers are copied into the function. With two
    // answers, the third question gets the first one again.
    return {.ChooseAddress = [this, answers](const std::string&, const std::stop_token&) {
      return Choice::Completed(IpAddress::TryParse(answers[asked++ % answers.size()]));
    }};
  }

  std::string AddressReachedBy(Client& client, const std::string& url = kUrl) {
    // The reply has to arrive before the server's last request is read.
    runtime.Await(client.Get(url));
    return server.LastRequest().LocalAddress;
  }

  std::atomic<std::size_t> asked = 0;
};

TEST_F(HttpAddressChooser, IsAskedForEachNewConnectionToAName) {
  Client client(Answering({"127.0.0.2", "127.0.0.3", ""}));
  for (const char* expected : {"127.0.0.2", "127.0.0.3", "127.0.0.1"}) {
    EXPECT_EQ(AddressReachedBy(client), expected);
    // The second request reuses the connection and so asks nothing; its reply closes that
    // connection, which makes the next round open a new one.
    server.Once("/ok", Reply{}.With("Connection", "close"));
    EXPECT_EQ(AddressReachedBy(client), expected);
  }
  EXPECT_EQ(server.LastRequest().Header("Host"), "game.example.test:7233");
  EXPECT_EQ(AddressReachedBy(client, server.Url("/ok")), "127.0.0.1");
  // Three rounds asked once each, and the request to the server's own URL did not ask at all.
  EXPECT_EQ(asked, 3);
}

TEST_F(HttpAddressChooser, IsAskedAgainWhenAKeptConnectionTurnsOutDead) {
  Client client(Answering({"127.0.0.2", "127.0.0.3"}));
  EXPECT_EQ(AddressReachedBy(client), "127.0.0.2");
  // The kept connection dies under the second request, which is sent again on a new connection and
  // gets the next answer.
  server.Once("/ok", Fault::CutBeforeHeaders);
  EXPECT_EQ(AddressReachedBy(client), "127.0.0.3");
}

TEST_F(HttpAddressChooser, FallsBackToTheSystemWithoutRememberingItsAnswer) {
  // Without kept connections each request has to connect anew, so the second one can show that the
  // system's answer was not stored.
  server.On("/ok", Reply{}.With("Connection", "close"));
  Client client(Answering({"", "127.0.0.2"}));
  const std::string url = "http://localhost:" + std::to_string(server.Port()) + "/ok";
  EXPECT_EQ(AddressReachedBy(client, url), "127.0.0.1");
  EXPECT_EQ(AddressReachedBy(client, url), "127.0.0.2");
}

TEST_F(HttpAddressChooser, GivesOverlappingConnectionsTheirOwnAnswers) {
  // Stalled replies keep their connections busy, so every further request needs a new one.
  server.On("/ok", Reply{}.With(Fault::StallBeforeHeaders));
  Client client(Answering({"127.0.0.2", "127.0.0.3"}));
  for (std::size_t i = 1; i <= 4; ++i) {
    std::ignore = client.Get(kUrl);
    // Waiting for request i keeps the address read below from belonging to an earlier one.
    ASSERT_TRUE(server.WaitForRequests(i));
    EXPECT_EQ(server.LastRequest().LocalAddress, i % 2 ? "127.0.0.2" : "127.0.0.3");
  }
}

TEST_F(HttpAddressChooser, CannotOutlastTheTimeOut) {
  const CompletionSource<std::optional<IpAddress>> late;
  Client client({.ChooseAddress = [&](auto, auto) {
    ++asked;
    return late.GetTask();
  }});
  client.SetTimeout(10s);
  const Task<Response> reply = client.Get(kUrl);
  // The clock may move only once the chooser has been asked; otherwise the time-out might strike
  // before the wait under test begins.
  runtime.RunUntil([&] { return asked == 1; });
  runtime.Advance(10s);
  EXPECT_TRUE(TimesOut(reply));

  late.SetResult(IpAddress::TryParse("127.0.0.2"));
  EXPECT_EQ(AddressReachedBy(client), "127.0.0.2");
  // The request that timed out never reached the server, even though its address arrived
  // afterwards.
  EXPECT_EQ(server.Requests().size(), 1);
}

TEST_F(HttpAddressChooser, FailsTheRequestWithItsOwnFailure) {
  // The client is a temporary that is gone after this statement, so the reply must finish without
  // it.
  const Task<Response> reply =
      Client({.ChooseAddress = [](auto, auto) -> Choice { throw Error("no bridge"); }}).Get(kUrl);
  EXPECT_EQ(RequestFailureOf(reply), TransportFailure::Resolve);
  EXPECT_EQ(MessageOf(reply.Failure()), "no bridge");
}

using HttpResolver = HttpFixture;

TEST_F(HttpResolver, AsksTheHostMapAndThenTheSystem) {
  // Host names are compared without regard to case, so the lookup in lower case finds this entry.
  MapHost({"Game.Example.Test", 7233}, {"127.0.0.9", 1});
  EXPECT_THAT(runtime.Await(ResolveHost(kName)), ElementsAre(*IpAddress::TryParse("127.0.0.9")));
  EXPECT_THAT(runtime.Await(ResolveHost("localhost")), testing::Contains(*IpAddress::TryParse("127.0.0.1")));
  // A DNS label holds at most 63 characters, so 70 can never resolve.
  EXPECT_EQ(TransportFailureOf(FailureOf(ResolveHost(std::string(70, 'a') + ".invalid"))), TransportFailure::Resolve);
}

}  // namespace
}  // namespace Orvalis::http
