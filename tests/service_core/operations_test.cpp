/*
 * Exercises the operations of the service core from end to end against a scripted server. Most
 * operations return a cold stream: building one sends nothing, and each await runs it afresh with
 * the session of that moment, which is why tests keep one and await it repeatedly. Server replies
 * are replaced for a single request with Once or until further notice with On. Failures are
 * checked in the form each operation gives them: an exception, an error value or a default.
 */
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "orvalis/base/http/network.h"
#include "orvalis/common/results/api_exception.h"
#include "orvalis/platform/device/preferences.h"
#include "tests/support/test_core.h"

namespace Orvalis::Services::Core {
namespace {

using namespace std::chrono_literals;
using Errors::ApiException;
using sandbox::Fault;
using sandbox::Reply;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Operations : public testing::Test {
 protected:
  static constexpr const char* kSurvey = "https://forms.example.test/q1";

  // Drops what start-up logged, because several tests match the console's errors or warnings
  // exactly.
  Operations() { game.Console().Clear(); }

  test::TestCore game;
  // References into game, which is declared first and therefore exists when they are bound.
  test::TestBackend& backend = game.Backend();
  sandbox::Server& server = game.Server();
};

TEST_F(Operations, EachSubscriptionAsksForTheTimeAndHearsOnThePool) {
  bool isOnPool = false;
  const auto time = game.Core().GetUtcDateTimeFromRemoteServer().Map([&](auto reply) {
    isOnPool = IsRunningOn(Context::Pool);
    return reply;
  });
  EXPECT_THAT(server.Requests(), IsEmpty());
  EXPECT_EQ(game.Await(time).ToIsoString(), "2024-03-04T04:00:00.02+00:00");
  EXPECT_TRUE(isOnPool);

  // Awaiting the same object sends a second request; a remembered answer would hide this reply.
  server.Once("/Time/UtcNow", Reply::Json(R"({"time": "0"})"));
  EXPECT_EQ(game.Await(time).ToIsoString(), "1970-01-01T00:00:00+00:00");
}

TEST_F(Operations, ABadTimeFailsTheFirstFormAndIsAValueOfTheSecond) {
  using enum GetUtcDateTimeErrorKind;
  // An HTTP failure is the sole InternalError here. The last number still fits a signed 64-bit
  // integer, but as milliseconds it lies far beyond the range of a date.
  for (const auto& [reply, kind] : {std::pair{Reply{500}, InternalError},
                                    {Reply::Json("{}"), UnknownError},
                                    {Reply::Json(R"({"time": "noon"})"), UnknownError},
                                    {Reply::Json(R"({"time": "9223372036854775807"})"), UnknownError}}) {
    SCOPED_TRACE(reply.Body);
    // Stands for more than one request, since both forms ask the server in each pass.
    server.On("/Time/UtcNow", reply);
    EXPECT_THROW(game.Await(game.Core().GetUtcDateTimeFromRemoteServer()), Error);
    const auto failure = game.Await(game.Core().GetUtcDateTimeFromRemoteServerV2()).Error();
    EXPECT_EQ(failure.Error, kind);
    EXPECT_TRUE(failure.Exception);
  }
}

TEST_F(Operations, AnnouncementsCountFromTheirFirstInstantToTheirLast) {
  const DateTimeOffset now(DateTime(2024, 3, 4, 12), 8h);
  // The same instant on another clock: 12:00 at +8 is 04:00 UTC, or 23:00 of the day before at -5.
  // Comparing clock fields instead of instants would pick the wrong announcements.
  const DateTimeOffset same = now.ToOffset(-5h);
  backend.Announcements.Publish({.Title = "starts now", .Since = same, .Until = DateTimeOffset::Max()});
  backend.Announcements.Publish({.Title = "too early", .Since = same + 1ms});
  backend.Announcements.Publish({.Title = "ends now", .Until = same});
  backend.Announcements.Publish({.Title = "over", .Until = same - 1ms});
  backend.Announcements.Publish({.Title = "for ever"});

  std::vector<std::string> titles;
  for (const auto& shown : game.Await(game.Core().FetchAnnouncements(now)).Unwrap()) titles.push_back(*shown.Title);
  // Both ends are inclusive, one millisecond outside either is enough to be dropped, and a missing
  // bound sets no limit.
  EXPECT_THAT(titles, ElementsAre("starts now", "ends now", "for ever"));
}

TEST_F(Operations, AFailedAnnouncementRequestDiffersFromACancelledOne) {
  server.Once("/Announcement/Announcements", Reply{500});
  const auto failed = game.Await(game.Core().FetchAnnouncements({})).Error();
  EXPECT_EQ(failed.Error, FetchAnnouncementsErrorKind::InternalError);
  EXPECT_TRUE(ErrorAs<ApiException>(failed.Exception));

  // A time-out cancels only once the headers are in. Nothing tells when that is, so one that comes early is tried
  // again.
  server.On("/Announcement/Announcements", Reply::Json("[{}, {}]").With(Fault::StallMidBody));
  FetchAnnouncementsResult stalled;
  test::WaitUntil([&] {
    // Taken before the fetch starts, so that the wait below is for this attempt's request and not
    // for an earlier one.
    const std::size_t sentBefore = server.Requests().size();
    const Task<FetchAnnouncementsResult> fetch = game.Core().FetchAnnouncements({}).ToTask();
    EXPECT_TRUE(server.WaitForRequests(sentBefore + 1));
    test::WaitUntil([&] {
      // Each frame moves the game's time on by a second, which brings the time-out without a real
      // wait.
      game.Frame(1s);
      return fetch.IsDone();
    });
    stalled = fetch.Wait();
    // An ApiException means that the time-out came before the headers, so the attempt is repeated.
    return !ErrorAs<ApiException>(stalled.Error().Exception);
  });
  EXPECT_EQ(stalled.Error().Error, FetchAnnouncementsErrorKind::UnknownError);
  // Just the cancelled attempt logs this; neither the status 500 nor a time-out that came early
  // adds an error.
  EXPECT_THAT(game.Console().Errors(), ElementsAre("Canceled"));
}

TEST_F(Operations, TheRemoteConfigurationTellsAWrongShapeFromAllElse) {
  using Sections = std::map<std::string, std::map<std::string, std::string>>;
  using enum FetchConfigurationsErrorKind;
  const auto fetch = game.Core().FetchServerDynamicConfig<Sections>();
  backend.Configuration.Set("Hotfix", "cdn", "https://cdn.example.test");
  EXPECT_EQ(game.Await(fetch).Unwrap(), (Sections{{"Hotfix", {{"cdn", "https://cdn.example.test"}}}}));

  // The configurations are JSON text inside a JSON reply. The number 3 is converted to \"3\",
  // because the requested type holds strings.
  server.Once("/Configurator/Configurations", Reply::Json(R"({"configurations": "{\"Hotfix\": {\"tries\": 3}}"})"));
  EXPECT_EQ(game.Await(fetch).Unwrap(), (Sections{{"Hotfix", {{"tries", "3"}}}}));

  // The list is valid JSON that does not fit the requested maps, which is the one case with its
  // own kind. Broken JSON, a missing field, a wrong outer reply and an HTTP failure share the
  // other.
  for (const auto& [reply, kind] : {std::pair{Reply::Json(R"({"configurations": "[1]"})"), JsonSerializationError},
                                    {Reply::Json(R"({"configurations": "{oops"})"), UnknownError},
                                    {Reply::Json("{}"), UnknownError},
                                    {Reply::Json("[]"), UnknownError},
                                    {Reply{500}, UnknownError}}) {
    server.Once("/Configurator/Configurations", reply);
    EXPECT_EQ(game.Await(fetch).Error().Error, kind) << reply.Body;
  }
}

TEST_F(Operations, AGiftCodeWorksOnce) {
  const std::string id = backend.GiftCodes.Add("SPRING", "100 gems");
  backend.GiftCodes.Add("EMPTY", "");
  game.SignIn(7);

  const GiftInfo gift = game.Await(game.Core().ExchangeAsync("SPRING")).Unwrap();
  EXPECT_EQ(gift.Guid.ToString(), id);
  EXPECT_EQ(gift.PayLoad, "100 gems");
  EXPECT_THAT(game.Await(game.Core().ExchangeAsync("SPRING")).Error(), FieldsAre("already redeemed", 20000));
  // A gift without content is reported as a failure, with the same fields as a reply that breaks
  // off midway.
  EXPECT_THAT(game.Await(game.Core().ExchangeAsync("EMPTY")).Error(), FieldsAre("Unknown Error", 300));

  server.Once("/v1/GiftCode/Exchange", Fault::CutMidBody);
  EXPECT_THAT(game.Await(game.Core().ExchangeAsync("EMPTY")).Error(), FieldsAre("Unknown Error", 300));
}

TEST_F(Operations, AGiftCodeNamesABadCertificateAndAMissingNetwork) {
  // The certificate carries the right host name but comes from another authority, so the issuer is
  // what gets it refused.
  sandbox::Server impostor(sandbox::Authority("Impostor").Issue({test::TestBackend::kHost}));
  http::MapHost({test::TestBackend::kHost, 443}, {"127.0.0.1", impostor.Port()});
  const auto exchange = game.Core().ExchangeAsync("SPRING");

  EXPECT_THAT(game.Await(exchange).Error(), FieldsAre("Certificate AuthenticationException", 510));
  game.Device().SetReachability(Reachability::None);
  // The same exchange, awaited again, now reports the missing network instead of the certificate.
  EXPECT_EQ(game.Await(exchange).Error().StatusCode, 30);
  // The connection is given up before the gift code is sent to the wrong server.
  EXPECT_THAT(impostor.Requests(), IsEmpty());
}

TEST_F(Operations, AQuestionnaireNeedsAPlayer) {
  EXPECT_THROW(game.Await(game.Core().GetQuestionnaire(kSurvey)), ApiException);
  // Without a player this gives false and logs, whereas the call above throws; together they leave
  // one error.
  EXPECT_FALSE(game.Await(game.Core().IsAnswered(kSurvey)));
  EXPECT_THAT(game.Console().Errors(), SizeIs(1));

  game.SignIn(7);
  EXPECT_EQ(game.Await(game.Core().GetQuestionnaire(kSurvey)), std::string(kSurvey) + "?uid=7");
  EXPECT_EQ(game.Await(game.Core().GetQuestionnaireAsync(kSurvey)).Url, std::string(kSurvey) + "?uid=7");
}

TEST_F(Operations, AnAnswerIsRememberedForItsSession) {
  // Built before the sign-in, yet it uses the session in force when it is awaited.
  const auto isAnswered = game.Core().IsAnswered(kSurvey);
  game.SignIn(7);
  EXPECT_FALSE(game.Await(game.Core().IsAnswered("")));
  EXPECT_FALSE(game.Await(isAnswered));
  backend.Questionnaires.Answer(7, kSurvey);
  EXPECT_TRUE(game.Await(isAnswered));
  EXPECT_TRUE(game.Await(isAnswered));
  // Four checks cost two requests: an empty URL asks nothing, a false answer is asked for again,
  // and a true one is remembered.
  EXPECT_THAT(server.Requests(), SizeIs(2));

  const std::string firstSession = game.Core().Context().Token();
  game.SignIn(8);
  // Another session does not inherit the answer, so this is the third request.
  EXPECT_FALSE(game.Await(isAnswered));

  game.Restart();
  game.Core().Context().SetToken(firstSession);
  // The remembered answer survives a restart and is found again through the old token, so the
  // number of requests stays at three.
  EXPECT_TRUE(game.Await(game.Core().IsAnswered(kSurvey)));
  EXPECT_THAT(server.Requests(), SizeIs(3));
}

TEST_F(Operations, AnAnswerIsKeptUnderADigestOfTheTokenThatAsked) {
  server.On("/Questionnaire/AnswerStatus", Reply::Json(R"({"answered": true})"));
  game.Core().Context().SetToken("abc");
  const Task<bool> asked = game.Core().IsAnswered("q").ToTask();
  // Changes the token after the question was asked. The answer must still be stored for \"abc\",
  // or the next player would inherit it.
  game.Core().Context().SetToken("the next player's");
  EXPECT_TRUE(game.Await(asked));

  // printf abc | sha256sum
  EXPECT_TRUE(
      preferences::Has("questionnaire_q_ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad#demo"));
}

TEST_F(Operations, TheBackendDecidesWhoMayEnterThisDistribution) {
  // Names a different distribution, so it must leave the result below untouched.
  backend.Distros.DenyNewPlayers("elsewhere", "full");
  backend.Distros.DenyLogin("store", "closed");
  EXPECT_EQ(game.Await(game.Core().SyncDistroSetting()),
            (DistroSetting{.AllowLogin = false, .LoginDenyMessage = "closed"}));
  // The request has an empty body but still states a content type.
  EXPECT_EQ(server.LastRequest().Header("Content-Type"), "text/plain; charset=utf-8");
  EXPECT_EQ(server.LastRequest().Body, "");

  backend.Distros.DenyNewPlayers("store", "full");
  EXPECT_EQ(game.Await(game.Core().SyncDistroSetting()), (DistroSetting{false, "closed", false, "full"}));
}

TEST_F(Operations, WithoutAUsableAnswerEveryoneMayEnter) {
  const Reply denial = Reply::Json(R"({"allowLogin": false})");
  // Four of the replies carry a denial that must be ignored: for its status, even 201, for a null
  // message, or for a body cut short. The other is a 200 with no body. Each gives the default
  // setting and one warning.
  for (const Reply& reply :
       {Reply::Json(denial.Body, 503), Reply::Json(denial.Body, 201), Reply{200},
        Reply::Json(R"({"allowLogin": false, "loginDenyMessage": null})"), denial.With(Fault::CutMidBody)}) {
    server.Once("/Distro/Setting", reply);
    EXPECT_EQ(game.Await(game.Core().SyncDistroSetting()), DistroSetting()) << reply.Status << reply.Body;
  }
  EXPECT_THAT(game.Console().Warnings(), SizeIs(5));
  EXPECT_EQ(game.Console().Warnings().front(), "SyncDistroSetting failed: ServiceUnavailable");
}

TEST(Calendar, ComparesDaysAndWeeks) {
  using Core = OrvalisServiceCore;
  const DateTime monday(2024, 12, 30);
  // From 10:00 on Monday to 10:00 on Tuesday is exactly 24 hours, which is enough. One millisecond
  // less is not, although the date has changed.
  EXPECT_TRUE(Core::HasPassedOneDay(monday + 10h, monday + 34h));
  EXPECT_FALSE(Core::HasPassedOneDay(monday + 10h, monday + 34h - 1ms));
  // The order of the arguments matters: two days backwards do not count.
  EXPECT_FALSE(Core::HasPassedOneDay(monday + 48h, monday));

  EXPECT_TRUE(Core::IsAfterAndSameDay(monday + 1ms, monday));
  EXPECT_FALSE(Core::IsAfterAndSameDay(monday, monday));
  // Later by a millisecond, but across midnight, so the days differ.
  EXPECT_FALSE(Core::IsAfterAndSameDay(monday, monday - 1ms));

  // The week runs from Monday to Sunday and may cross the new year: 30 December 2024 and 5 January
  // 2025 belong together.
  EXPECT_TRUE(Core::IsInSameWeek(monday, DateTime(2025, 1, 5, 23, 59)));
  EXPECT_FALSE(Core::IsInSameWeek(monday - 1ms, monday));
  // The outermost dates have to be compared without leaving the range of DateTime.
  EXPECT_FALSE(Core::IsInSameWeek(DateTime::Min(), DateTime::Max()));
}

}  // namespace
}  // namespace Orvalis::Services::Core
