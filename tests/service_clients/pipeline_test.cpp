/*
 * Covers what the service clients share on the way from a call to its result: joining the address,
 * packing the record, sending, unpacking the answer, decoding it and turning failures into
 * exceptions. Most tests use the time client with a transport that does not inflate, so that the
 * clients' own unpacking is at work. The fixture answers one call with a chosen reply, and the
 * tests compare the result or the error.
 */
#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/http/errors.h"
#include "orvalis/base/io/compression.h"
#include "orvalis/service_clients/mail/mail_client.h"
#include "orvalis/service_clients/player/access_token_client.h"
#include "orvalis/service_clients/player/gift_code_client.h"
#include "orvalis/service_clients/player/questionnaire_client.h"
#include "orvalis/service_clients/startup/announcement_client.h"
#include "orvalis/service_clients/startup/time_client.h"
#include "tests/support/api_fixture.h"

namespace Orvalis::test {
namespace {

using namespace GiftCode::V1;
using namespace Questionnaire::V1;
using sandbox::Fault;
using sandbox::Reply;
using ServerTime::V1::TimeClient;
using testing::StartsWith;

constexpr const char* kTime = "/Time/UtcNow";

class Pipeline : public ApiFixture {
 protected:
  // The reply is queued before the call starts and serves that one call, so rows in a loop do not
  // affect each other.
  auto TimeAnswered(const Reply& reply) {
    server.Once(kTime, reply);
    return time.UtcNowAsync();
  }

  /// A transport that leaves the inflating to the pipeline.
  TimeClient time{"", TestBackend::NewClient(http::Decoding::None)};
};

TEST_F(Pipeline, JoinsTheBaseUrlAndThePath) {
  server.On("*", Reply::Json("{}"));
  // The path of the transport's base address is lost, because the route starts with a slash. A
  // base URL set on the client itself is kept and its closing slashes are trimmed: /kept// and
  // /Time/UtcNow give /kept/Time/UtcNow.
  TimeClient client("", TestBackend::NewClient(http::Decoding::None, "https://api.orvalis.test/dropped/"));
  engine.Await(client.UtcNowAsync());
  EXPECT_EQ(server.LastRequest().Target, "/Time/UtcNow");

  client.SetBaseUrl("https://api.orvalis.test/kept//");
  engine.Await(client.UtcNowAsync());
  EXPECT_EQ(server.LastRequest().Target, "/kept/Time/UtcNow");
}

TEST_F(Pipeline, CompressesRecordsFrom800Utf16UnitsOnlyWhenAsked) {
  server.On("*", Reply::Json("{}"));
  QuestionnaireClient client("", httpClient);
  const auto encodingFor = [&](int units) {
    // The JSON around the address takes 10 units and the emoji 2, so units - 12 letters fill up
    // the rest: 788 for 800. In UTF-8 the emoji takes 4 bytes, which makes the record of 799 units
    // 801 bytes long. Were bytes counted, it would be packed already.
    const std::string url = "😀" + std::string(units - 12, 'a');
    engine.Await(client.GetByUrlAsync(QuestionnaireRequest{url}));
    EXPECT_EQ(server.LastRequest().Body, R"({"url":")" + url + R"("})");
    EXPECT_EQ(server.LastRequest().Header("Content-Type"), "application/json");
    return server.LastRequest().Header("Content-Encoding");
  };
  // Long enough to be packed, but compression is off until it is asked for.
  EXPECT_EQ(encodingFor(800), std::nullopt);
  client.SetEnableRequestCompression(true);
  EXPECT_EQ(encodingFor(799), std::nullopt);
  EXPECT_EQ(encodingFor(800), "gzip");
}

TEST_F(Pipeline, FailuresBeforeTheSendComeThroughTheTaskAsTheyAre) {
  // These errors keep their own types and are not wrapped in an ApiException. They must also come
  // out of the task, not be thrown by the call itself.
  EXPECT_TRUE(ErrorAs<json::Error>(FailureOf(GiftCodeClient("", httpClient).ExchangeAsync(ExchangeRequest{}))));
  EXPECT_TRUE(ErrorAs<FormatError>(FailureOf(TimeClient("https://bad:port", httpClient).UtcNowAsync())));
  EXPECT_TRUE(
      ErrorAs<InvalidOperationError>(FailureOf(TimeClient("", std::make_shared<http::Client>()).UtcNowAsync())));
  EXPECT_THAT(server.Requests(), testing::IsEmpty());
}

TEST_F(Pipeline, SendsAMissingRecordAsNull) {
  // Only the body that was sent matters here, so the failure is dropped.
  FailureOf(QuestionnaireClient("", httpClient).GetByUrlAsync(std::nullopt));
  EXPECT_EQ(server.LastRequest().Body, "null");
}

TEST_F(Pipeline, ACallOutlivesItsClientAndKeepsTheHeadersThatItStartedWith) {
  backend.SignIn(*httpClient, 1);
  server.Once("/AccessToken/Get", Fault::StallBeforeHeaders);
  // The client is destroyed at the end of this statement, with the call still waiting for its
  // headers.
  const auto call = std::make_unique<AccessTokenClient>("", httpClient)->GetAsync();
  // Changes the sign-in of the transport that the call already uses. The answer must still be the
  // token of account 1, so the headers were settled at the start.
  backend.SignIn(*httpClient, 2);
  httpClient.reset();
  ASSERT_TRUE(server.WaitForRequests(1));
  server.Release();
  // Blocks the main thread, which a call must not need.
  EXPECT_EQ(call.Wait(), backend.AccessTokens.TokenOf(1));
}

TEST_F(Pipeline, EveryOtherAnswerThanARecordUnder200IsAnApiException) {
  const std::string null = "Response was null which was not expected.";
  const std::string unreadable = "Could not deserialize the response body stream as ";
  const auto unexpected = [](const char* status) {
    return std::string("The HTTP status code of the response was not expected (") + status + ").";
  };
  // Each row is an answer with the message, raw response and error number it must give. A Response
  // of nullopt, as for 204, differs from an empty one. An error number is taken from the body for
  // 400 and 401, but the 404 with {"error":2} keeps 100 and hands its body on as text. A packed
  // 500 body is handed on still packed.
  const struct {
    Reply Answer;
    std::string Message;
    std::optional<std::string> Response;
    int Error = 100;
    /// What the server gave as its reason, when it sent an error body.
    std::optional<std::string> Refusal{};
  } rows[] = {
      {Reply{200}, null, ""},
      {Reply{200}.With("Content-Encoding", "gzip"), null, ""},
      {Reply::Json("null"), null, ""},
      {Reply::Json("[]"), unreadable + "Orvalis.ServerTime.V1.UtcNowResponse.", ""},
      {Reply::Json(R"({"time":)"), unreadable + "Orvalis.ServerTime.V1.UtcNowResponse.", ""},
      {Reply::Json("{}", 201), unexpected("201"), "{}"},
      {Reply{204}, unexpected("204"), std::nullopt},
      {Reply::Json(R"({"error":7,"msg":"no"})", 400).Gzipped(), "Bad Request", "", 7,
       "The server refused with error 7: no"},
      {Reply{400}, null, ""},
      {Reply::Text("<html>", 400), unreadable + "Orvalis.Services.Core.Errors.ErrorResponse.", ""},
      {Reply::Json(R"({"error":8})", 401), "Unauthorized", "", 8, "The server refused with error 8."},
      {Reply::Json(R"({"error":2})", 404), unexpected("404"), R"({"error":2})"},
      {Reply{429}, unexpected("429"), "", 33},
      {Reply{500}, "Server Error", ""},
      {Reply::Text("oops", 500).Gzipped(), "Server Error", sandbox::Gzip("oops")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.Answer.Status) + " " + row.Message);
    // The trace header is added to each answer, to show that it reaches the error's details
    // whatever the status.
    const ApiException error = ApiFailureOf(TimeAnswered(row.Answer.With("X-Trace-Id", "t-1")));
    EXPECT_THAT(error.Message(), StartsWith(row.Message + "\n"));
    EXPECT_EQ(error.StatusCode(), row.Answer.Status);
    EXPECT_EQ(error.Response(), row.Response);
    EXPECT_EQ(error.Result().Error, row.Error);
    EXPECT_EQ(error.Result().Detail("TraceId"), "t-1");
    // A JSON error is the cause exactly where the message says that the body could not be read,
    // and nowhere else.
    EXPECT_EQ(ErrorAs<json::Error>(error.Cause()) != nullptr, row.Message.starts_with(unreadable));
    const auto* refusal = ErrorAs<Services::Core::Errors::ServerRefusal>(error.Cause());
    EXPECT_EQ(refusal ? std::optional(refusal->Message()) : std::nullopt, row.Refusal);
  }
}

TEST_F(Pipeline, ANullWhereNoneMayStandSpoilsTheWholeReplyWhichIsNamed) {
  // Takes the call as a function, so that it starts only after the reply is in place.
  const auto expectUnreadable = [&](const char* body, const auto& call, const std::string& type) {
    server.On("*", Reply::Json(body));
    EXPECT_THAT(ApiFailureOf(call()).Message(),
                StartsWith("Could not deserialize the response body stream as " + type));
  };
  // The first element is fine and the null stands in the second, yet the list fails as a whole and
  // its message names the list type.
  expectUnreadable(
      R"([{},{"availableSince":null}])",
      [&] { return Announcement::V1::AnnouncementClient("", httpClient).AnnouncementsAsync(); },
      "List<Orvalis.Announcement.V1.AnnouncementOpenAPIModel>.");
  expectUnreadable(
      R"({"errCode":null})", [&] { return MailService::V1::MailClient("", httpClient).ReadMailsAsync({}); },
      "Orvalis.MailService.V1.ReadMailsResponse.");
  expectUnreadable("word", [&] { return AccessTokenClient("", httpClient).GetAsync(); }, "string.");
}

TEST_F(Pipeline, ReadsTheFirstValueOfABodyHoweverItIsPacked) {
  // The upper-case key must still find its member, and the unknown one is skipped.
  const std::string body = R"({"TIME":"5","other":[{}]})";
  const Reply packed = Reply::Json(sandbox::Gzip(body));
  // Leading marks, a million spaces and trailing text do not hinder the first value. For the
  // encoding the last name decides, in exact letter case: "identity, gzip" is unpacked, whereas
  // the bodies under a final "identity" or under "GZIP" are plain and must be read as they stand.
  for (const Reply& reply : {
           Reply::Json("\xEF\xBB\xBF" + body + "trailing"),
           Reply::Json(std::string(1'000'000, ' ') + body).Gzipped(),
           packed.With("content-encoding", "identity, gzip"),
           Reply::Json(body).With("Content-Encoding", "gzip").With("Content-Encoding", "identity"),
           Reply::Json(body).With("Content-Encoding", "GZIP"),
       }) {
    EXPECT_EQ(engine.Await(TimeAnswered(reply)).Time, "5");
  }
}

TEST_F(Pipeline, ABodyThatCannotBeHadFailsWithItsOwnError) {
  const Reply reply = Reply::Json(R"({"time":"1709524800000"})");
  Reply halfPacked = reply.Gzipped();
  // Cuts the packed data in the middle, so unpacking starts well and then runs out of input.
  halfPacked.Body.resize(halfPacked.Body.size() / 2);
  EXPECT_TRUE(ErrorAs<io::CompressionError>(FailureOf(TimeAnswered(halfPacked))));
  // The opposite case: a plain body that is labelled as packed.
  EXPECT_TRUE(ErrorAs<io::CompressionError>(FailureOf(TimeAnswered(reply.With("Content-Encoding", "gzip")))));
  EXPECT_TRUE(ErrorAs<http::RequestError>(FailureOf(TimeAnswered(reply.With(Fault::CutMidBody)))));

  // Spaces pack to very little, so the reply is small on the wire, but a mebibyte repeated 100
  // times makes 100 MiB when unpacked. The limit must therefore apply to the unpacked size.
  const Reply bomb = Reply::Json(std::string(std::size_t{1024} * 1024, ' ')).Gzipped().Repeated(100);
  EXPECT_EQ(http::TransportFailureOf(FailureOf(TimeAnswered(bomb))), http::TransportFailure::TooLarge);
}

TEST_F(Pipeline, ADerivedClientMayReadBodiesItsOwnWay) {
  // Returns the body as it came. The usual reader would reject it, since a bare word is not a JSON
  // string.
  struct PlainTextReader : Services::ReplyReader {
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): the caller keeps it until the end
    Task<Services::ObjectResponseResult> ReadObjectResponseAsync(http::Response& response) const override {
      co_return {co_await response.ReadText(), ""};
    }
  };
  struct PlainTokenClient : AccessTokenClient {
    using AccessTokenClient::AccessTokenClient;
    // Shared ownership lets the call hold on to the reader after the client is gone, as happens
    // below, where the client is a temporary.
    std::shared_ptr<const Services::ReplyReader> Reader() const override { return std::make_shared<PlainTextReader>(); }
  };
  server.Once("/AccessToken/Get", Reply::Text("unquoted"));
  const auto call = PlainTokenClient("", httpClient).GetAsync();
  EXPECT_EQ(engine.Await(call), "unquoted");
}

TEST_F(Pipeline, AsksForAnAccessTokenOnlyOverHttps) {
  const sandbox::Server plain;
  EXPECT_TRUE(ErrorAs<http::InsecureTransportError>(FailureOf(AccessTokenClient(plain.Url(), httpClient).GetAsync())));
  // No connection at all was made, so the refusal comes before the access token could leave the
  // device.
  EXPECT_EQ(plain.Connections(), 0);
  FailureOf(TimeClient(plain.Url(), httpClient).UtcNowAsync());  // What holds no secret goes either way.
  EXPECT_EQ(plain.Connections(), 1);
}

}  // namespace
}  // namespace Orvalis::test
