/*
 * Runs the start-up and player service clients over HTTP against a test backend. Tests seed the
 * backend directly, await a client's call on the engine and compare the reply with what was
 * seeded. The player clients share the fixture's HTTP client, and signing that client in decides
 * whose data the backend returns.
 */
#include "orvalis/net/rpc/internal/http_transport.h"
#include "orvalis/service_clients/player/access_token_client.h"
#include "orvalis/service_clients/player/gift_code_client.h"
#include "orvalis/service_clients/player/questionnaire_client.h"
#include "orvalis/service_clients/player/schedule_client.h"
#include "orvalis/service_clients/startup/agreement_client.h"
#include "orvalis/service_clients/startup/announcement_client.h"
#include "orvalis/service_clients/startup/configurator_client.h"
#include "orvalis/service_clients/startup/time_client.h"
#include "tests/support/api_fixture.h"

namespace Orvalis::test {
namespace {

using namespace Announcement::V1;
using namespace GiftCode::V1;
using namespace Questionnaire::V1;

using BackendServices = ApiFixture;

TEST_F(BackendServices, StartUpReadsAreInflatedOnceWhetherOrNotTheTransportDoesIt) {
  const auto until = *DateTimeOffset::TryParseIso("2024-04-01T00:00:00+08:00");
  backend.Announcements.Publish({.Title = "维护公告", .Payload = "Back at noon", .Until = until});
  backend.Announcements.Publish({.Title = "Event", .Payload = "https://news.test/1", .Format = 1});
  backend.Configuration.Set("Hotfix", "cdn", "https://cdn.test/patch");
  backend.Agreements.Add("Terms", "https://legal.test/terms");

  const RPC::HttpRPCTransport rpc(TestBackend::kUrl, std::nullopt, false, RPC::HttpRPCTransport::Policy::Loose);
  // The same reads go through the transport's own client and through one that leaves bodies
  // undecoded. Inflating a body twice, or not at all, would break one of the two passes.
  for (const auto& shared : {rpc.InternalClient(), TestBackend::NewClient(http::Decoding::None)}) {
    // The time is text that counts milliseconds since 1970: 1709524800000 is 2024-03-04T04:00:00
    // UTC.
    EXPECT_EQ(engine.Await(ServerTime::V1::TimeClient("", shared).UtcNowAsync()).Time, "1709524800000");

    const auto notices = engine.Await(AnnouncementClient("", shared).AnnouncementsAsync());
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].Title, "维护公告");
    EXPECT_EQ(notices[0].AvailableUntil, until);
    // Published without an end, so the field stays empty instead of taking some default date.
    EXPECT_EQ(notices[1].AvailableUntil, std::nullopt);
    EXPECT_EQ(notices[1].AnnouncementMultiLangKind, AnnouncementMultiLangKind::Link);

    EXPECT_EQ(engine.Await(Configurator::V1::ConfiguratorClient("", shared).ConfigurationsGetAsync()).Configurations,
              R"({"Hotfix":{"cdn":"https://cdn.test/patch"}})");
    EXPECT_EQ(engine.Await(Agreement::V1::AgreementClient("", shared).AgreementsGetAsync()).Agreements->at(0).Name,
              "Terms");
  }
}

TEST_F(BackendServices, AGiftIsHandedOutOncePerPlayerWhileItsStockLasts) {
  const std::string id = backend.GiftCodes.Add("SPRING", "100 gems", 1);
  GiftCodeClient gifts("", httpClient);
  const auto refusalOf = [&](const char* code) { return ApiFailureOf(gifts.ExchangeAsync(ExchangeRequest{code})); };
  EXPECT_EQ(refusalOf("SPRING").StatusCode(), 401);

  // Signs in the client that gifts already holds, so the same GiftCodeClient acts for player 1
  // here and for player 2 later without being rebuilt.
  backend.SignIn(*httpClient, 1);
  EXPECT_TRUE(refusalOf("WINTER").Result().Is(ErrorCode::CodeInvalid));
  EXPECT_EQ(engine.Await(gifts.ExchangeAsync(ExchangeRequest{"SPRING"})).Id.ToString(), id);
  // The stock of 1 is used up by now, yet player 1 is told of the duplicate: that answer comes
  // before UnderStock.
  EXPECT_TRUE(refusalOf("SPRING").Result().Is(ErrorCode::DuplicateExchange));

  backend.SignIn(*httpClient, 2);
  EXPECT_TRUE(refusalOf("SPRING").Result().Is(ErrorCode::UnderStock));
  // Makes the gift available again. The refusal did not count as an exchange, so player 2 can now
  // use the same code.
  engine.Await(ScheduleClient("", httpClient).RefreshStockInfoPostAsync());
  EXPECT_EQ(engine.Await(gifts.ExchangeAsync(ExchangeRequest{"SPRING"})).Content, "100 gems");
}

TEST_F(BackendServices, QuestionnairesAndAccessTokensAreThoseOfTheSignedInPlayer) {
  backend.SignIn(*httpClient, 7);
  QuestionnaireClient questionnaires("", httpClient);
  const QuestionnaireRequest survey{"https://forms.test/1"};
  EXPECT_EQ(engine.Await(questionnaires.GetByUrlAsync(survey)).Url, "https://forms.test/1?uid=7");
  EXPECT_FALSE(engine.Await(questionnaires.AnswerStatusAsync(survey)).Answered);
  backend.Questionnaires.Answer(7, *survey.Url);
  EXPECT_TRUE(engine.Await(questionnaires.AnswerStatusAsync(survey)).Answered);

  AccessTokenClient tokens("", httpClient);
  const std::string first = engine.Await(tokens.GetAsync());
  EXPECT_EQ(first, backend.AccessTokens.TokenOf(7));
  engine.Await(tokens.RefreshAsync());
  // Fetches the token again, because the refresh has to change what GetAsync returns.
  EXPECT_NE(engine.Await(tokens.GetAsync()), first);
}

}  // namespace
}  // namespace Orvalis::test
