#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "orvalis/service_clients/mail/mail_client.h"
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

/// Calls one operation, and yields its reply written out as JSON again.
using Invoke = std::function<Task<std::string>(std::shared_ptr<http::Client>, std::stop_token)>;

template <class Reply>
Task<std::string> Written(Task<Reply> call) {
  if constexpr (std::is_void_v<Reply>) {
    co_await call;
    co_return "";
  } else {
    co_return json::Write(co_await call);
  }
}

template <class Client, class Reply, class... Parameters, class... Record>
Invoke Call(Task<Reply> (Client::*operation)(Parameters...), Record... record) {
  return [=](std::shared_ptr<http::Client> http, std::stop_token stop) {
    return Written((Client("", http).*operation)(record..., stop));
  };
}

struct Operation {
  Invoke Call;
  std::string Method;
  std::string Path;
  /// Empty for an operation that takes no record.
  std::string Sent;
  /// Holds every member, so that it survives decoding only if all keys are right. Empty for no reply.
  std::string Reply;
  /// How it fails on a device that reports no network; 200 if it goes through.
  int OfflineStatus = -100;

  std::optional<std::string> ContentType() const {
    if (Method == "GET") return std::nullopt;
    return Sent.empty() ? "application/json; charset=utf-8" : "application/json";
  }
};

const std::string kId = "0f8fad5b-d9cb-469f-a165-70867728950e";

std::vector<Operation> GameOperations() {
  using Agreement::V1::AgreementClient;
  using Configurator::V1::ConfiguratorClient;
  using namespace GiftCode::V1;
  using namespace Questionnaire::V1;

  const std::string announcements =
      R"([{"id":")" + kId +
      R"(","announcementKind":3,"availableSince":"2024-03-01T08:00:00+08:00",)"
      R"("availableUntil":"2024-04-01T00:00:00+00:00","minimumGameVersion":"1.2","announcementMultiLangKind":9,)"
      R"("title":"公告","payload":"<b>Hi</b>"}])";
  const std::string configuration = R"({"gameVersion":"1.2","configurations":"{not even JSON"})";
  const std::string agreements =
      R"({"id":"7","gameVersion":"1.2","agreements":[{"name":"Terms","url":"https://a.test/","isAuthorized":true}],)"
      R"("modalConfig":{"z":[1,null,{"a":1.5}],"a":"text"}})";
  const QuestionnaireRequest survey{"https://a.test/问?q=\"1\""};
  const std::string surveyJson = R"({"url":"https://a.test/问?q=\"1\""})";

  return {
      {Call(&ServerTime::V1::TimeClient::UtcNowAsync), "GET", "/Time/UtcNow", "", R"({"time":"1709524800000"})"},
      {Call(&Announcement::V1::AnnouncementClient::AnnouncementsAsync), "GET", "/Announcement/Announcements", "",
       announcements},
      {Call(&ConfiguratorClient::ConfigurationsPostAsync), "POST", "/Configurator/Configurations", "", configuration},
      {Call(&ConfiguratorClient::ConfigurationsGetAsync), "GET", "/Configurator/Configurations", "", configuration},
      {Call(&QuestionnaireClient::GetByUrlAsync, survey), "POST", "/Questionnaire/GetByUrl", surveyJson,
       R"({"url":"https://b.test/"})"},
      {Call(&QuestionnaireClient::AnswerStatusAsync, survey), "POST", "/Questionnaire/AnswerStatus", surveyJson,
       R"({"answered":true})"},
      {Call(&AccessTokenClient::RefreshAsync), "PUT", "/AccessToken/Refresh", "", ""},
      {Call(&AccessTokenClient::GetAsync), "GET", "/AccessToken/Get", "", R"("abc")"},
      {Call(&AgreementClient::AgreementsGetAsync), "GET", "/Agreement/Agreements", "", agreements},
      {Call(&AgreementClient::AgreementsPostAsync), "POST", "/Agreement/Agreements", "", agreements},
      {Call(&GiftCodeClient::ExchangeAsync, ExchangeRequest{"SPRING"}), "POST", "/v1/GiftCode/Exchange",
       R"({"code":"SPRING"})", R"({"id":")" + kId + R"(","content":"gems"})", 200},
      {Call(&ScheduleClient::RefreshStockInfoPostAsync), "POST", "/v1/Schedule/RefreshStockInfo", "", ""},
      {Call(&ScheduleClient::RefreshStockInfoGetAsync), "GET", "/v1/Schedule/RefreshStockInfo", "", ""},
  };
}

std::vector<Operation> MailOperations() {
  using namespace MailService::V1;

  const std::vector ids{Guid::Parse(kId)};
  const std::string idList = R"([")" + kId + R"("])";
  const std::string selection = R"({"mailBoxIds":)" + idList + "}";
  const std::string mail =
      R"({"mailBox":{"mailBoxId":")" + kId +
      R"(","title":"Hi","content":"Text","sender":"GM","sendTime":"2024-03-01T08:00:00+08:00","attachments":[)"
      R"({"id":"gem","count":9007199254740993,"properties":[{"id":"p","value":"v"}],"extra":"e","minVersion":"1"}],)"
      R"("expiredAt":"2024-04-01T00:00:00+00:00","code":["c"],"customFields":[]},)"
      R"("isRead":true,"isAccepted":true,"tag":2})";
  const std::string batch = R"({"errCode":1,"failedMailBoxIds":)" + idList + "}";
  const std::string tagging =
      R"({"errCode":2,"updateResults":[{"mail":)" + mail + R"(,"errorCode":5,"errorMessage":"no"}]})";

  return {
      {Call(&MailClient::GetMailsAsync, GetMailsRequest{{{{"zone", "2"}, {"area", "1"}}}}), "POST", "/Mail/GetMails",
       R"({"customArgs":{"zone":"2","area":"1"}})", R"({"mails":[)" + mail + "]}"},
      {Call(&MailClient::ReadMailsAsync, ReadMailsRequest{ids}), "POST", "/Mail/ReadMails", selection, batch},
      {Call(&MailClient::AcceptAttachmentsAsync, AcceptAttachmentsRequest{}), "POST", "/Mail/AcceptAttachments", "{}",
       batch},
      {Call(&MailClient::DeleteMailsAsync, DeleteMailsRequest{std::vector<Guid>()}), "POST", "/Mail/DeleteMails",
       R"({"mailBoxIds":[]})", batch},
      {Call(&MailClient::TagMailsAsync, TagMailsRequest{ids, MailTag::DeleteNever}), "POST", "/Mail/TagMails",
       R"({"mailBoxIds":)" + idList + R"(,"tag":2})", tagging},
      {Call(&MailClient::UnTagMailsAsync, UnTagMailsRequest{ids}), "POST", "/Mail/UnTagMails", selection, tagging},
  };
}

class EveryOperation : public ApiFixture {
 protected:
  void Check(const std::function<void(const Operation&)>& check) {
    for (const auto& group : {GameOperations(), MailOperations()}) {
      for (const Operation& operation : group) {
        SCOPED_TRACE(operation.Method + " " + operation.Path);
        server.On(operation.Path, sandbox::Reply::Json(operation.Reply.empty() ? "never read" : operation.Reply));
        check(operation);
      }
    }
  }
};

TEST_F(EveryOperation, SendsItsRequestAndDecodesItsReply) {
  Check([&](const Operation& operation) {
    EXPECT_EQ(engine.Await(operation.Call(TestBackend::NewClient(http::Decoding::None), {})), operation.Reply);

    const sandbox::Request seen = server.LastRequest();
    EXPECT_EQ(seen.Method, operation.Method);
    EXPECT_EQ(seen.Target, operation.Path);
    EXPECT_EQ(seen.Body, operation.Sent);
    EXPECT_EQ(seen.Header("Content-Type"), operation.ContentType());
    EXPECT_EQ(seen.Header("Accept").value_or("none"), operation.Reply.empty() ? "none" : "application/json");
    EXPECT_EQ(seen.Header("Accept-Encoding"), "gzip");
  });
}

TEST_F(EveryOperation, StaysHomeOrTriesAnywayWhenOffline) {
  engine.Device().SetReachability(Reachability::None);
  Check([&](const Operation& operation) {
    const std::size_t before = server.Requests().size();
    const auto call = operation.Call(httpClient, {});
    if (operation.OfflineStatus == 200) {
      EXPECT_EQ(engine.Await(call), operation.Reply);
    } else {
      EXPECT_EQ(ApiFailureOf(call).StatusCode(), operation.OfflineStatus);
      EXPECT_EQ(server.Requests().size(), before);
    }
  });
}

TEST_F(EveryOperation, HeedsItsToken) {
  std::stop_source stop;
  stop.request_stop();
  Check([&](const Operation& operation) {
    EXPECT_EQ(ApiFailureOf(operation.Call(httpClient, stop.get_token())).StatusCode(), -1);
  });
}

}  // namespace
}  // namespace Orvalis::test
