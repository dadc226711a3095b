/*
 * Checks what the service client sends and what a game gets back, against a sandboxed backend. The
 * context and the client come from one TestCore, so a setter called on the context shows in the
 * client's next request. Replies come from backend functions or are planted on the server for a
 * path, and a failed call is read as a code on its result, not caught as an exception. Time limits
 * are tested by advancing the game's clock and not by waiting.
 */
#include <gmock/gmock.h>

#include <cstdint>
#include <map>
#include <string>
#include <thread>

#include "orvalis/base/http/errors.h"
#include "orvalis/base/http/network.h"
#include "sandbox/backend/call.h"
#include "tests/support/test_core.h"

namespace Orvalis::Services::Core {
namespace {

using namespace std::chrono_literals;
using sandbox::Fault;
using sandbox::Reply;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

using Texts = std::map<std::string, std::string>;

// Serves as both argument and answer. kFields ties Points to the JSON name, so Score{7} travels as
// {"points":7}.
struct Score {
  std::int32_t Points = 0;

  static constexpr auto kFields = std::tuple{json::Field("points", &Score::Points)};
};

// The caller's own enum for error codes. Its values must equal the numbers that arrive: 10006 when
// a time limit ends a call, 41 when the Submit function below refuses.
enum class GameError : std::int32_t { Timeout = 10006, Cheated = 41 };

class Requests : public testing::Test {
 protected:
  /// The context's headers on the next request; one that is sent twice shows both values.
  Texts SentHeaders() {
    game.Await(client.CallFunction<Score>("Echo", Score()));
    Texts sent;
    for (const auto& [name, value] : game.Server().LastRequest().Headers) {
      // Appends instead of assigning, so a header that is sent twice shows up: a doubled x-game-id
      // would read "demodemo" and fail the comparison.
      if (name.starts_with("x-") || name == "Accept-Language" || name == "Authorization") sent[name] += value;
    }
    return sent;
  }

  // Must stay the first member, because the two references below are initialised from it.
  test::TestCore game;
  SdkContext& context = game.Core().Context();
  const OrvalisSdkHttpClient& client = game.Core().Client();
};

TEST_F(Requests, CarryTheContextAndFollowEachChangeAtOnce) {
  // Accept-Language holds the game's language and then the device's. The two are not merged when
  // equal, hence en-US twice.
  Texts expected = {{"x-distro-id", "store"},       {"x-unique-id", "9c1e4b7a52d06f38"}, {"x-locale", "en-US"},
                    {"x-game-version", "1.4.0"},    {"x-game-lang", "English"},          {"x-game-id", "demo"},
                    {"x-sdk-version", "1.19.20.0"}, {"Accept-Language", "en-US, en-US"}};
  EXPECT_EQ(SentHeaders(), expected);

  for (const auto& [header, set] : {std::pair{"x-distro-id", &SdkContext::SetDistroId},
                                    {"x-unique-id", &SdkContext::SetUniqueId},
                                    {"x-locale", &SdkContext::SetLocale},
                                    {"x-game-version", &SdkContext::SetGameVersion},
                                    {"x-game-id", &SdkContext::SetGameId},
                                    {"x-sdk-version", &SdkContext::SetSDKVersion}}) {
    // Each value is written to the context and to the expected map alike, and then all headers are
    // compared, so a setter that disturbs another header fails. An emptied value stays in the map:
    // its header is still sent, with nothing in it.
    for (const char* value : {"changed", ""}) {
      (context.*set)(expected[header] = value);
      EXPECT_EQ(SentHeaders(), expected);
    }
  }

  context.SetToken("t0ken");
  EXPECT_EQ(SentHeaders()["Authorization"], "Bearer t0ken");
  // Unlike the headers above, Authorization disappears altogether once the token is emptied, since
  // the expected map has no such key.
  context.SetToken("");
  EXPECT_EQ(SentHeaders(), expected);
}

TEST_F(Requests, AcceptTheGamesLanguageAndThenTheDevices) {
  game.Device().Edit([](sandbox::DeviceFacts& facts) {
    facts.Locale = {.Language = "German", .Culture = "de-DE", .InstalledCulture = "fr-CH", .Region = "AT"};
  });
  // The device's part joins its language to its region: German in AT gives de-AT, not the de-DE of
  // its culture. A known game language comes before it, with the same region unless it names its
  // own, as FarsiIran does. Hungarian, the lower-case "english" and "4" are not recognised and add
  // nothing, though x-game-lang still carries them unchanged.
  for (const auto& [language, accepted] : {std::pair{"Chinese", "zh-Hans-AT, de-AT"},
                                           {"ChineseTraditional", "zh-Hant-AT, de-AT"},
                                           {"FarsiIran", "fa-IR, de-AT"},
                                           {"Hungarian", "de-AT"},
                                           {"english", "de-AT"},
                                           {"4", "de-AT"}}) {
    context.SetGameLang(language);
    Texts sent = SentHeaders();
    EXPECT_EQ(sent["Accept-Language"], accepted);
    EXPECT_EQ(sent["x-game-lang"], language);
  }
  EXPECT_EQ(SdkContext::ConvertSystemLanguageToGameLanguage("ChineseSimplified"), "zh-Hans");
  // The conversion on its own falls back to the device's installed culture for a language that it
  // does not know.
  EXPECT_EQ(SdkContext::ConvertSystemLanguageToGameLanguage("Hungarian"), "fr-CH");

  // Without a usable region the device's part is dropped, while ArabicEgypt brings its own region
  // and stays.
  game.Device().Edit([](sandbox::DeviceFacts& facts) { facts.Locale.Region = "?"; });
  context.SetGameLang("ArabicEgypt");
  EXPECT_EQ(SentHeaders()["Accept-Language"], "ar-EG");
}

TEST_F(Requests, AValueWithALineBreakChangesNothingAndAnEarlyTokenIsKept) {
  // Belongs to no client yet. Its token has to wait in the context until PrepareHttpClient puts it
  // into the default headers of a new client, which the last check confirms.
  const auto detached = SdkContext::From("store", "Thai", "1", "demo");
  for (SdkContext* each : {&context, detached.get()}) {
    each->SetToken("good");
    // A line break would end the header and begin another, so the setter throws and leaves the
    // earlier token in force.
    EXPECT_THROW(each->SetToken("bad\r\nx-admin: 1"), FormatError);
    EXPECT_EQ(each->Token(), "good");
  }
  EXPECT_EQ(SentHeaders()["Authorization"], "Bearer good");
  EXPECT_EQ(detached->PrepareHttpClient(test::TestBackend::NewClient())->DefaultHeaders().First("Authorization"),
            "Bearer good");
}

TEST_F(Requests, MayStartOnAnyThreadWhileTheContextChanges) {
  const auto readTime = [&] {
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(game.Core().GetUtcDateTimeFromRemoteServerV2().ToTask().Wait().IsOk());
  };
  // Both threads join when the test's scope ends. They use readTime by copy, but it refers to the
  // fixture's game, which outlives them.
  const std::jthread first(readTime), second(readTime);
  // Changes the token while the requests run, so that context writes and header reads overlap.
  for (int i = 0; i < 200; ++i) context.SetToken(std::to_string(i));
  readTime();  // Blocks the main thread, which no reply needs.
}

TEST_F(Requests, AFunctionAnswersOrRefusesInTheCallersTypes) {
  const auto echo = game.Await(client.CallFunction<Score, GameError>("Echo", Score{7}));
  EXPECT_TRUE(echo.Ok);
  EXPECT_EQ(echo.Data.Points, 7);
  EXPECT_EQ(game.Server().LastRequest().Target, "/functions/Echo");
  EXPECT_EQ(game.Server().LastRequest().Body, R"({"points":7})");

  // A function refuses by throwing. The number 41 travels back and becomes GameError::Cheated
  // through the caller's type.
  game.Backend().Functions.Define("Submit", [](const sandbox::Call&) -> Reply { throw sandbox::Refusal{41, "no"}; });
  const auto refused = game.Await(client.CallFunction<Score, GameError>("Submit", Score{9000}));
  EXPECT_FALSE(refused.Ok);
  EXPECT_EQ(refused.ErrorCode, GameError::Cheated);
}

TEST_F(Requests, EveryFailureBecomesACode) {
  // The first three replies are error answers that can be read, and they are not logged. The 503
  // gives 10007 and not the 5 in its body, the name ErrorCode is accepted with a capital, and an
  // empty object gives 0, so a code of 0 does not mean success. The other replies cannot be read
  // as intended; they give 10003 and one console error each.
  const struct {
    Reply Answer;
    std::int32_t Code;
    bool IsLogged;
  } cases[] = {{Reply::Json(R"({"errorCode": 5})", 503), 10007, false},
               {Reply::Json(R"({"ErrorCode": 10001})", 400), 10001, false},
               {Reply::Json("{}", 404), 0, false},
               {Reply{500}, 10003, true},
               {Reply::Text("<html>", 502), 10003, true},
               {Reply::Json(R"({"errorCode": []})", 400), 10003, true},
               {Reply::Json("[1]"), 10003, true},
               {Reply::Json(R"({"points": 1})").With(Fault::CutMidBody), 10003, true}};
  for (const auto& [answer, code, isLogged] : cases) {
    SCOPED_TRACE(answer.Body);
    game.Console().Clear();
    game.Server().Once("/score", answer);
    const auto result = game.Await(client.Post<Score>("/score", Score()));
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.ErrorCode, code);
    EXPECT_EQ(game.Console().Errors().size(), isLogged ? 1 : 0);
    EXPECT_TRUE(result.Exception) << "The game keeps what the console was told.";
  }
}

TEST_F(Requests, ARefusedConnectionIsNamedInTheFailureThatTheGameGets) {
  // The backend listens on 127.0.0.1 only.
  http::MapHost({test::TestBackend::kHost, 443}, {"127.0.0.9", game.Server().Port()});
  const auto result = game.Await(client.CallFunction<Score>("Echo", Score()));
  // The code is the general 10003; what went wrong can be told only from the exception kept in the
  // result.
  EXPECT_EQ(result.ErrorCode, 10003);
  EXPECT_EQ(http::TransportFailureOf(result.Exception), http::TransportFailure::Connect);
  EXPECT_THAT(Describe(result.Exception), testing::HasSubstr("Connection refused"));
}

TEST_F(Requests, NothingIsSentWithoutAPathOrANetwork) {
  game.Console().Clear();
  // An empty path is reported on the console with code 10003. A missing network is an expected
  // state: it gives 10005 and no exception.
  EXPECT_EQ(game.Await(client.Post<Score>("", Score())).ErrorCode, 10003);
  EXPECT_THAT(game.Console().Errors(), ElementsAre(StartsWith("SdkClient.Post(): ")));
  game.Device().SetReachability(Reachability::None);
  const auto offline = game.Await(client.CallFunction<Score>("Echo", Score()));
  EXPECT_EQ(offline.ErrorCode, 10005);
  EXPECT_FALSE(offline.Exception);
  // Comes last so that it covers both calls.
  EXPECT_THAT(game.Server().Requests(), IsEmpty());
}

TEST_F(Requests, TheShorterOfTheTwoTimeLimitsEndsACall) {
  game.Server().On("/functions/Slow", Reply().With(Fault::StallBeforeHeaders));
  const auto byClient = client.CallFunction<Score, GameError>("Slow", Score());
  const auto byTtl = client.Post<Score, GameError>("/functions/Slow", Score(), 2s);
  // Both requests must have arrived before the clock moves, or a call could start after the time
  // meant to end it had passed.
  ASSERT_TRUE(game.Server().WaitForRequests(2));

  // After 2 s the call with its own limit ends while the other is still open. Another 8 s make 10
  // s in total, by which the client's limit ends that one too.
  game.Advance(2s, 1s);
  EXPECT_EQ(game.Await(byTtl).ErrorCode, GameError::Timeout);
  EXPECT_FALSE(byClient.IsDone());
  game.Advance(8s, 1s);
  EXPECT_EQ(game.Await(byClient).ErrorCode, GameError::Timeout);
}

TEST_F(Requests, OnlyTheEndpointsSchemeAndHostCountAndWhatIsDroppedIsSaid) {
  // The flag tells whether something of the endpoint is lost. Port 443 is the default for https,
  // so leaving it out loses nothing, whereas port 8443, a path or the query ?v=2 must be
  // mentioned. An IPv6 host keeps its brackets.
  for (const auto& [endpoint, base, dropped] :
       {std::tuple{"https://api.example.test:8443/v2/", "https://api.example.test/", true},
        {"http://[::1]:8080/v2", "http://[::1]/", true},
        {"https://api.example.test:443/", "https://api.example.test/", false},
        {"https://api.example.test/?v=2", "https://api.example.test/", true},
        {"https://api.example.test/", "https://api.example.test/", false}}) {
    SCOPED_TRACE(endpoint);
    game.Console().Clear();
    const OrvalisSdkHttpClient other(endpoint, false, RPC::RPCClient::CertificateValidationPolicy::Loose);
    EXPECT_EQ(other.Client().AsHttpClient()->BaseAddress()->ToString(), base);
    const std::string warning = "The service API is reached at " + std::string(base) + ": the port and the path of ";
    EXPECT_EQ(game.Console().Contains(warning), dropped);
  }
}

}  // namespace
}  // namespace Orvalis::Services::Core
