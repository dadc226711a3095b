/*
 * Checks which error number and which causes a caller sees when a call cannot reach the server or
 * get its whole answer. The numbers are 30 for no network or no connection, 31 for a time-out or a
 * cancellation, 32 for a certificate that is not trusted and 33 for a rate limit. Each test sets
 * up the fault on the server or the device first, then starts the call and looks into its failure.
 */
#include <string>

#include "orvalis/base/http/network.h"
#include "orvalis/service_clients/pipeline/client_rules.h"
#include "orvalis/service_clients/player/gift_code_client.h"
#include "orvalis/service_clients/startup/time_client.h"
#include "tests/support/api_fixture.h"

namespace Orvalis::test {
namespace {

using namespace GiftCode::V1;
using sandbox::Fault;
using sandbox::Reply;
using ServerTime::V1::TimeClient;

constexpr const char* kTime = "/Time/UtcNow";

class BadNetwork : public ApiFixture {
 protected:
  /// Expects a failed send, and yields its error number.
  int SendErrorOf(const auto& call) {
    const ApiException error = ApiFailureOf(call);
    EXPECT_THAT(error.Message(), testing::StartsWith("Error making api request\n"));
    // A send that was tried and failed has status -1, while a call turned down for want of a
    // network has -100.
    EXPECT_EQ(error.StatusCode(), -1);
    return error.Result().Error;
  }

  void ExpectNoNetwork(const auto& call) {
    const ApiException error = ApiFailureOf(call);
    EXPECT_EQ(error.Message(), "Network Unreachable\n\nStatus: -100\nResponse: \n(null)");
    EXPECT_EQ(error.Result().Error, 30);
    // Nothing was sent, so there is no lower error to pass on.
    EXPECT_FALSE(error.Cause());
  }

  TimeClient time{"", httpClient};
  GiftCodeClient gifts{"", httpClient};
};

TEST_F(BadNetwork, NoNetworkIs30) {
  engine.Device().SetReachability(Reachability::None);
  ExpectNoNetwork(time.UtcNowAsync());
}

TEST_F(BadNetwork, AFailedGiftCodeIsPutDownToTheNetworkAsItWasBeforeTheSend) {
  server.On("/v1/GiftCode/Exchange", Reply{}.With(Fault::CutBeforeHeaders));
  // The single None is meant for the first exchange, which must end with status -100. The second
  // meets the same cut connection and must end as a plain failed send with -1. Both carry error
  // 30.
  engine.Device().ScriptReachability({Reachability::None});
  ExpectNoNetwork(gifts.ExchangeAsync(ExchangeRequest{"SPRING"}));
  EXPECT_EQ(SendErrorOf(gifts.ExchangeAsync(ExchangeRequest{"SPRING"})), 30);
}

TEST_F(BadNetwork, ARefusedConnectionIs30AndItsCausesSaySo) {
  // The backend listens on 127.0.0.1 only.
  http::MapHost({TestBackend::kHost, 443}, {"127.0.0.9", server.Port()});
  const auto call = time.UtcNowAsync();
  EXPECT_EQ(SendErrorOf(call), 30);

  // The message is the one that callers compare; why the send failed is in the causes.
  const ApiException error = ApiFailureOf(call);
  EXPECT_EQ(error.Message(), "Error making api request\n\nStatus: -1\nResponse: \n(null)");
  const auto* transport = FindError<http::TransportError>(error.Cause());
  ASSERT_TRUE(transport);
  EXPECT_EQ(transport->Kind(), http::TransportFailure::Connect);
  const std::string causes = Describe(error.Cause());
  EXPECT_THAT(causes, testing::HasSubstr("Connection refused"));
  EXPECT_THAT(causes, testing::HasSubstr(std::string(TestBackend::kHost) + ":443"));
  // The placeholder belongs to the message alone; the causes must not repeat the message.
  EXPECT_THAT(causes, testing::Not(testing::HasSubstr("(null)")));
  EXPECT_THAT(Describe(call.Failure()), testing::EndsWith(causes));
  EXPECT_THAT(error.ToString(), testing::HasSubstr("Connection refused"));
}

TEST_F(BadNetwork, ASilentServerAndACancellationInFlightAre31) {
  server.On(kTime, Reply{}.With(Fault::StallBeforeHeaders));
  std::stop_source stop;
  const auto cancelled = time.UtcNowAsync(stop.get_token());
  const auto patient = time.UtcNowAsync();
  // Both requests must have arrived before the stop, or the test would show a cancellation before
  // the send and not one in flight.
  ASSERT_TRUE(server.WaitForRequests(2));

  stop.request_stop();
  EXPECT_EQ(SendErrorOf(cancelled), 31);
  // This call was given no token, so the stop must leave it waiting until its own time-out.
  EXPECT_FALSE(patient.IsDone());
  engine.Frame(TestBackend::kTimeout);
  EXPECT_EQ(SendErrorOf(patient), 31);
}

TEST_F(BadNetwork, AnUntrustedCertificateIs32WithTheHandshakeAsItsCausesCause) {
  http::SetTrustRoots(sandbox::Authority("Someone Else").Pem());
  const auto call = gifts.ExchangeAsync(ExchangeRequest{"SPRING"});
  EXPECT_EQ(SendErrorOf(call), 32);
  const auto* request = ErrorAs<http::RequestError>(ApiFailureOf(call).Cause());
  // The errors are nested three deep: the ApiException holds a RequestError, which holds the TLS
  // error.
  EXPECT_TRUE(request && ErrorAs<http::TlsAuthenticationError>(request->Cause()));
}

TEST_F(BadNetwork, ARateLimitIs33WithItsDelay) {
  server.Once(kTime, Reply{429}.With("retry-after", "7"));
  const ApiException error = ApiFailureOf(time.UtcNowAsync());
  EXPECT_EQ(error.Result().Error, 33);
  EXPECT_EQ(error.Result().Detail("Retry-After"), "7");
}

TEST_F(BadNetwork, AStalledBodyEndsWithTheTimeOutItself) {
  // Tells when the headers are in, which a time-out must not overtake here.
  struct WatchedClient : Services::ServiceClient {
    // The callback keeps a copy of the completion source, and all copies complete the same task,
    // so the test can await its own.
    WatchedClient(std::shared_ptr<http::Client> http, CompletionSource<> headers)
        : ServiceClient("", std::move(http), {.ProcessResponse = [headers](auto&) { headers.SetResult(); }}) {}
    auto Call() { return Get<ServerTime::V1::UtcNowResponse>(kTime, {}); }
  };
  // A success and two kinds of error answer, as the body of each is read and can stall.
  for (const int status : {200, 400, 500}) {
    SCOPED_TRACE(status);
    server.Once(kTime, Reply::Json(R"({"time":"1709524800000"})", status).With(Fault::StallMidBody));
    const CompletionSource<> headers;
    const auto call = WatchedClient(httpClient, headers).Call();
    // Without this wait the time-out could strike before the headers, which gives an ApiException
    // with error 31 and not the bare cancellation expected below.
    engine.Await(headers.GetTask());
    WaitUntil([&] {
      engine.Frame(TestBackend::kTimeout);
      return call.IsDone();
    });
    // The time-out comes through as a CancelledError with a TimeoutError as its cause, with no
    // ApiException around it.
    const auto* cancelled = ErrorAs<CancelledError>(call.Failure());
    EXPECT_TRUE(cancelled && ErrorAs<TimeoutError>(cancelled->Cause())) << Describe(call.Failure());
  }
}

TEST_F(BadNetwork, TheRuntimeMayEndInTheMiddleOfCalls) {
  server.Once(kTime, Fault::StallBeforeHeaders);
  // One call is held before its headers and the other inside its body, so the restart meets both
  // stages.
  server.Once(kTime, Fault::StallMidBody);
  const auto calls = {time.UtcNowAsync(), time.UtcNowAsync()};
  ASSERT_TRUE(server.WaitForRequests(2));
  engine.Restart();
  for (const auto& call : calls) EXPECT_THROW(call.Wait(), Error);

  // The new runtime needs the backend connected again and a client made after the restart; a fresh
  // call must then go through.
  backend.Connect();
  EXPECT_TRUE(engine.Await(TimeClient("", TestBackend::NewClient()).UtcNowAsync()).Time);
}

}  // namespace
}  // namespace Orvalis::test
