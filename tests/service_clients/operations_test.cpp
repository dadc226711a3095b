/*
 * Runs each listed operation of the service and account clients against the test server and
 * compares what goes over the wire with a table. A row holds the call, its method and path, the
 * exact JSON sent, the exact JSON of the reply and how it behaves offline. Five functions build
 * the rows, and Check serves each row's reply before it hands the row to a test. The reply is
 * decoded into its type and written out again, so a wrong key, type or order shows as a difference
 * in the text.
 */
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "orvalis/account_clients/identity/idcheck_client.h"
#include "orvalis/account_clients/user/user_auth_client.h"
#include "orvalis/account_clients/user/user_profile_client.h"
#include "orvalis/base/text/ascii.h"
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

// Brings operations with different reply types to one type, text, so that they fit in one table.
// An operation without a reply gives an empty string, which equals the empty Reply of its row. The
// task is taken by value and so lives in the coroutine's frame until it is awaited.
template <class Reply>
Task<std::string> Written(Task<Reply> call) {
  if constexpr (std::is_void_v<Reply>) {
    co_await call;
    co_return "";
  } else {
    co_return json::Write(co_await call);
  }
}

// Wraps a pointer to a client method as an Invoke. Both packs are deduced, Parameters from the
// method and Record from the arguments after it, so a record need only convert to the parameter it
// is passed for. With ExchangeRequest{"SPRING"} the result calls ExchangeAsync(request, stop);
// with no record it calls the method with the stop token alone.
template <class Client, class Reply, class... Parameters, class... Record>
Invoke Call(Task<Reply> (Client::*operation)(Parameters...), Record... record) {
  // Captures by copy, since the Invoke is kept in a row and runs long after the arguments of Call
  // are gone.
  return [=](std::shared_ptr<http::Client> http, std::stop_token stop) {
    // The client is a temporary that ends with this statement, while the task runs on. Each row
    // therefore also relies on a call outliving its client.
    return Written((Client("", http).*operation)(record..., stop));
  };
}

// One row of the table. Rows are filled in by position, so the order of the members must stay as
// it is; a row that stops before the last member gets an OfflineStatus of -100.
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

  // The type depends on whether there is a body. The PUT to /AccessToken/Refresh sends none and is
  // labelled with a charset, the gift code record is labelled without one, and a GET has no such
  // header.
  std::optional<std::string> ContentType() const {
    if (Method == "GET") return std::nullopt;
    return Sent.empty() ? "application/json; charset=utf-8" : "application/json";
  }
};

// Used both in records and in replies, in the lower-case form with hyphens that must come out
// again when a Guid is written.
const std::string kId = "0f8fad5b-d9cb-469f-a165-70867728950e";

// The rows for the game services. Most keep the default of -100 and are not sent offline; the gift
// code exchange alone is marked 200, as it is tried whatever the device reports.
std::vector<Operation> GameOperations() {
  using Agreement::V1::AgreementClient;
  using Configurator::V1::ConfiguratorClient;
  using namespace GiftCode::V1;
  using namespace Questionnaire::V1;

  // The dates carry two different offsets, +08:00 and +00:00, which must both survive, as must the
  // Chinese title and the angle brackets, unescaped.
  const std::string announcements =
      R"([{"id":")" + kId +
      R"(","announcementKind":3,"availableSince":"2024-03-01T08:00:00+08:00",)"
      R"("availableUntil":"2024-04-01T00:00:00+00:00","minimumGameVersion":"1.2","announcementMultiLangKind":9,)"
      R"("title":"公告","payload":"<b>Hi</b>"}])";
  // The configurations member is text that is not valid JSON itself, so the row passes only if it
  // is carried as a string and not parsed.
  const std::string configuration = R"({"gameVersion":"1.2","configurations":"{not even JSON"})";
  // The free-form modalConfig has z before a, a null and a fraction, so it must keep its order and
  // its values without a declared type.
  const std::string agreements =
      R"({"id":"7","gameVersion":"1.2","agreements":[{"name":"Terms","url":"https://a.test/","isAuthorized":true}],)"
      R"("modalConfig":{"z":[1,null,{"a":1.5}],"a":"text"}})";
  // Quotes in the address must be escaped on the way out, while the Chinese character stays as it
  // is.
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

// The rows for the mail service. Several share their JSON, built up from the id list to the single
// mail and then to the two forms of batch reply.
std::vector<Operation> MailOperations() {
  using namespace MailService::V1;

  const std::vector ids{Guid::Parse(kId)};
  const std::string idList = R"([")" + kId + R"("])";
  const std::string selection = R"({"mailBoxIds":)" + idList + "}";
  // The count is 2^53 + 1, which a double cannot hold: read as one, it would come back as
  // 9007199254740992. It passes only if it stays a 64-bit integer throughout.
  const std::string mail =
      R"({"mailBox":{"mailBoxId":")" + kId +
      R"(","title":"Hi","content":"Text","sender":"GM","sendTime":"2024-03-01T08:00:00+08:00","attachments":[)"
      R"({"id":"gem","count":9007199254740993,"properties":[{"id":"p","value":"v"}],"extra":"e","minVersion":"1"}],)"
      R"("expiredAt":"2024-04-01T00:00:00+00:00","code":["c"],"customFields":[]},)"
      R"("isRead":true,"isAccepted":true,"tag":2})";
  const std::string batch = R"({"errCode":1,"failedMailBoxIds":)" + idList + "}";
  // Holds a whole mail within each result, so the nested record is checked here a second time.
  const std::string tagging =
      R"({"errCode":2,"updateResults":[{"mail":)" + mail + R"(,"errorCode":5,"errorMessage":"no"}]})";

  // An absent member and an empty one must differ on the wire: AcceptAttachmentsRequest{} sends {}
  // without the key, whereas DeleteMailsRequest with an empty vector sends "mailBoxIds":[].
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

// A user with all the linked accounts filled in. The id is again beyond what a double can hold
// exactly.
const std::string kProfile =
    R"({"id":9007199254740993,"createdAt":1709524800,"deactivatedAt":1,"accountName":"ann","email":"a@b.test",)"
    R"("phone":"138","isEmailValidated":true,"googlePlay":{"openId":"g"},"apple":{"sub":"s"},)"
    R"("bilibili":{"openId":"b","username":"u"},"shangYou":{"shangYouUid":"y"},)"
    R"("appleGameCenter":{"playerId":"p","teamPlayId":"t"}})";
// Built from kProfile, so it must stay below it: strings at namespace level in one source file are
// initialised in the order of their definitions.
const std::string kLogin =
    R"({"session":{"uid":7,"token":"t","expire":8},"user":)" + kProfile +
    R"(,"nativeUser":{"type":"BiliBili","id":"i","name":"n","extra":"e"},)"
    R"("player":{"id":9,"status":"s","betaAccess":true},"isNewUser":true,"legacyGateway":{"host":"h","token":"k"}})";
// Shared by the sign-in rows here and by the inspect and binding rows of the profile client,
// together with the JSON it must give.
const Services::UserAuthService::GooglePlayLoginArgs kGoogle{"t", "u", "e"};
const std::string kGoogleJson = R"({"token":"t","uid":"u","email":"e"})";

// The rows for signing in and registering. They share one method, one path prefix and the offline
// status 400.
std::vector<Operation> UserAuthOperations() {
  using namespace Services::UserAuthService;
  using Client = UserAuthClient;
  // Leaving out the reply means an operation that returns nothing, such as RegisterByEmail.
  const auto row = [](Invoke call, const std::string& name, std::string sent, std::string reply = "") {
    return Operation{call, "POST", "/UserAuth/" + name, sent, reply, 400};
  };

  // The two ways of writing an enum stand side by side: LoginAsync sends its type by name,
  // "GooglePlay", and PasswordAsync as a number, 18. Fields left unset are dropped, so an argument
  // with only Uid gives {"uid":"u"}. The code of a phone registration goes under
  // verification_code, but under code when a password is reset.
  return {
      row(Call(&Client::LoginAsync, LoginArgs{CoreKit::Config::UniversalSdkType::GooglePlay, "a", "", "c"}), "Login",
          R"({"loginType":"GooglePlay","account":"a","password":"","credential":"c"})", kLogin),
      row(Call(&Client::PasswordAsync, PasswordLogin{LoginType::LianYun233, "a", "p"}), "Password",
          R"({"loginType":18,"account":"a","password":"p"})", kLogin),
      row(Call(&Client::GooglePlayLoginAsync, kGoogle), "GooglePlayLogin", kGoogleJson, kLogin),
      row(Call(&Client::GooglePlayAsync, GooglePlayLoginArgs{.Uid = "u"}), "GooglePlay", R"({"uid":"u"})", kLogin),
      row(Call(&Client::RegisterByPhoneAsync, RegisterByPhoneArgs{"138", "p", "1"}), "RegisterByPhone",
          R"({"phone":"138","password":"p","verification_code":"1"})", kLogin),
      row(Call(&Client::RegisterByEmailAsync, RegisterByEmailArgs{"e", "p"}), "RegisterByEmail",
          R"({"email":"e","password":"p"})"),
      row(Call(&Client::SendVerificationCodeAsync, SendVerificationCodeArgs{VerificationKind::Phone, "138"}),
          "SendVerificationCode", R"({"type":2,"account":"138"})"),
      row(Call(&Client::ValidateVerificationCodeAsync, VerifyCodeArgs{"138", "1"}), "ValidateVerificationCode",
          R"({"account":"138","code":"1"})"),
      row(Call(&Client::ResetPasswordByEmailAsync, ResetPasswordByEmailArgs{"e", "p"}), "ResetPasswordByEmail",
          R"({"email":"e","password":"p"})"),
      row(Call(&Client::ResetPasswordByPhoneAsync, ResetPasswordByPhoneArgs{"138", "p", "1"}), "ResetPasswordByPhone",
          R"({"phone":"138","password":"p","code":"1"})"),
      row(Call(&Client::CancelDeactivationRequestAsync, CancelDeactivationRequestArgs{"t"}),
          "CancelDeactivationRequest", R"({"deactivationToken":"t"})"),
  };
}

// The rows for a user who has signed in. They differ from the sign-in rows in how they fail
// offline.
std::vector<Operation> UserProfileOperations() {
  using namespace Services::UserAuthService;
  using Client = UserProfileClient;
  using enum CoreKit::Config::UniversalSdkType;
  // Names no OfflineStatus, so these rows take the default of -100.
  const auto row = [](Invoke call, const std::string& name, std::string sent, std::string reply) {
    return Operation{call, "POST", "/UserProfile/" + name, sent, reply};
  };

  // The check sets no verificationBy, yet the JSON below expects it as 0, between the password and
  // the code. A plain member is written even when the caller leaves it alone.
  const EditUserProfileArgs edit{PasswordAuthUpdateInput{"138", "e", "new"},
                                 DoubleCheckOption{.Password = "old", .VerificationCode = "1"}};
  const std::string apple = R"({"identityToken":"t"})";
  const std::string ok = R"({"ok":true})";

  // Logout sends no record but has a reply, the empty object, so it must still ask for JSON and
  // decode it. The SDK types go out by name, and the same value stands under inspectType for one
  // call and bindType for the other.
  return {
      row(Call(&Client::LogoutAsync), "Logout", "", "{}"),
      row(Call(&Client::GetUserProfileAsync, GetUserProfileWhereInput{std::vector{Phone, Email}}), "GetUserProfile",
          R"({"grantTypes":["Phone","Email"]})", kLogin),
      row(Call(&Client::UpdatePasswordAuthInfoAsync, edit), "UpdatePasswordAuthInfo",
          R"({"updateInput":{"phone":"138","email":"e","password":"new"},)"
          R"("doubleCheck":{"password":"old","verificationBy":0,"verificationCode":"1"}})",
          kLogin),
      row(Call(&Client::InspectAsync, InspectArgs{Steam, "c"}), "Inspect",
          R"({"inspectType":"Steam","credential":"c"})", ok),
      row(Call(&Client::BindAsync, BindArgs{Steam, "c"}), "Bind", R"({"bindType":"Steam","credential":"c"})", kProfile),
      row(Call(&Client::InspectWithGooglePlayAsync, kGoogle), "InspectWithGooglePlay", kGoogleJson, ok),
      row(Call(&Client::InspectWithAppleIdAsync, AppleLogin{"t"}), "InspectWithAppleId", apple, ok),
      row(Call(&Client::BindingWithGooglePlayAsync, kGoogle), "BindingWithGooglePlay", kGoogleJson,
          R"({"openId":"g"})"),
      row(Call(&Client::BindingWithAppleIdAsync, AppleLogin{"t"}), "BindingWithAppleId", apple, R"({"sub":"s"})"),
  };
}

// The rows for identity checks and play time. All of them are sent even when the device reports no
// network.
std::vector<Operation> IdentityOperations() {
  using namespace Idcheck::V1;
  using Client = IdcheckClient;
  // The 200 marks a call that goes ahead offline and is expected to succeed.
  const auto row = [](Invoke call, const std::string& name, std::string sent, std::string reply = "") {
    return Operation{call, "POST", "/Idcheck/" + name, sent, reply, 200};
  };

  // A fragment without its opening brace, which closes two objects at its end. The rows put either
  // {"status":"PERMISSIVE", or a lone brace in front, so one text serves both replies. The
  // undeclared member must come back too, nested null included.
  const std::string user =
      R"("user":{"name":"张三","gender":"M","birthday":-1,"province":"p","city":"c","status":"PENDING","changes":2,)"
      R"("undeclared":[1,{"a":null}]}})";
  // Left open at the end on purpose: the request closes it with a brace, and the reply adds more
  // members first. Request and reply thereby check the same keys.
  const std::string vnMembers =
      R"({"userName":"u","fullName":"Nguyễn","address":"a","email":"e","phoneNumber":"p","identifyNumber":"i",)"
      R"("birthday":1,"deviceRegister":"d","agreeTermTime":2)";
  const std::string vnUser = R"("user":)" + vnMembers + R"(,"registrationTime":3,"ip":"::1","undeclared":null}})";

  // ValidateRequest is given two values, and waitms still goes out as 0. The amounts show that a
  // reply may hold a fraction, 12.5, and a change may be negative, -6. The seconds need all 64
  // bits, as the mail count does.
  return {
      row(Call(&Client::ValidateAsync, ValidateRequest{"11", "张三"}), "Validate",
          R"({"idcard":"11","name":"张三","waitms":0})", R"({"status":"PERMISSIVE",)" + user),
      row(Call(&Client::GetIdentityAsync), "GetIdentity", "", "{" + user),
      row(Call(&Client::NotifyUserSessionAsync, NotifyUserSessionRequest{"s", EventType::SessionBegin, "d"}),
          "NotifyUserSession", R"({"sessionid":"s","type":"SessionBegin","deviceid":"d"})"),
      row(Call(&Client::SessionHeartBeatAsync, SessionHeartBeatRequest{"s", "d"}), "SessionHeartBeat",
          R"({"sessionid":"s","deviceid":"d"})"),
      row(Call(&Client::GetPurchasedAmountAsync), "GetPurchasedAmount", "", R"({"amount":12.5})"),
      row(Call(&Client::ChangePurchasedAmountAsync, ChangePurchasedAmountRequest{-6}), "ChangePurchasedAmount",
          R"({"amount":-6})"),
      row(Call(&Client::GameTimeReportAsync, GameTimeReportRequest{9007199254740993, "VN"}), "GameTimeReport",
          R"({"seconds":9007199254740993,"country":"VN"})"),
      row(Call(&Client::GetGameTimeAsync, GetGameTimeRequest{"VN"}), "GetGameTime", R"({"country":"VN"})",
          R"({"seconds":60})"),
      row(Call(&Client::ValidateVNAsync, ValidateVNRequest{"u", "Nguyễn", "a", "e", "p", "i", 1, "d", 2}), "ValidateVN",
          vnMembers + "}", R"({"status":"PASS",)" + vnUser),
      row(Call(&Client::GetIdentityVNAsync), "GetIdentityVN", "", "{" + vnUser),
      row(Call(&Client::LoginHistoryVNAsync, LoginHistoryVNRequest{"u", "d", "n", "o"}), "LoginHistoryVN",
          R"({"userName":"u","deviceId":"d","deviceName":"n","os":"o"})"),
  };
}

/// Every line of that header, in any letter case.
std::vector<std::string> ValuesOf(const sandbox::Request& request, std::string_view name) {
  std::vector<std::string> values;
  // Collects all matches instead of the first, because a header sent twice is just what the test
  // on Accept-Encoding has to notice.
  for (const auto& [key, value] : request.Headers) {
    if (text::EqualsIgnoreCase(key, name)) values.push_back(value);
  }
  return values;
}

// Gives the tests one loop over the whole table, so a new row is covered by each of them without
// further work.
class EveryOperation : public ApiFixture {
 protected:
  // Runs check once for each row, with the server already set to answer that row's path. The trace
  // adds the method and path to any failed expectation, which would otherwise not tell the row.
  void Check(const std::function<void(const Operation&)>& check) {
    for (const auto& group :
         {GameOperations(), MailOperations(), UserAuthOperations(), UserProfileOperations(), IdentityOperations()}) {
      for (const Operation& operation : group) {
        SCOPED_TRACE(operation.Method + " " + operation.Path);
        // A row without a reply is answered with text that is not JSON. A client that tried to
        // decode it would fail, so success shows that the body was left alone.
        server.On(operation.Path, sandbox::Reply::Json(operation.Reply.empty() ? "never read" : operation.Reply));
        check(operation);
      }
    }
  }
};

TEST_F(EveryOperation, SendsItsRequestAndDecodesItsReply) {
  Check([&](const Operation& operation) {
    // A transport that inflates replies, as the shared one does, and so could ask for encodings of its own.
    EXPECT_EQ(engine.Await(operation.Call(httpClient, {})), operation.Reply);

    const sandbox::Request seen = server.LastRequest();
    EXPECT_EQ(seen.Method, operation.Method);
    EXPECT_EQ(seen.Target, operation.Path);
    EXPECT_EQ(seen.Body, operation.Sent);
    EXPECT_EQ(seen.Header("Content-Type"), operation.ContentType());
    // A request with nothing to send still states a length of 0, unless it is a GET, which has no
    // such header. The record {"code":"SPRING"} gives 17.
    EXPECT_EQ(seen.Header("Content-Length"),
              operation.Method == "GET" ? std::nullopt : std::optional(std::to_string(operation.Sent.size())));
    // JSON is asked for only where a reply will be decoded. The missing header is mapped to "none"
    // so that both cases fit one comparison.
    EXPECT_EQ(seen.Header("Accept").value_or("none"), operation.Reply.empty() ? "none" : "application/json");
    // Exactly one line with exactly this value: an encoding added by the transport would show as a
    // second entry or a longer one.
    EXPECT_THAT(ValuesOf(seen, "Accept-Encoding"), testing::ElementsAre("gzip"));
    // With an Expect header the client would hold its body back for an interim answer, which costs
    // a round trip.
    EXPECT_THAT(ValuesOf(seen, "Expect"), testing::IsEmpty());
  });
}

TEST_F(EveryOperation, StaysHomeOrTriesAnywayWhenOffline) {
  // Set before the loop, so it holds for all rows; the server itself stays reachable, which lets
  // the rows marked 200 succeed.
  engine.Device().SetReachability(Reachability::None);
  Check([&](const Operation& operation) {
    // Taken for each row, as the rows that do go through add to the server's list.
    const std::size_t before = server.Requests().size();
    const auto call = operation.Call(httpClient, {});
    if (operation.OfflineStatus == 200) {
      EXPECT_EQ(engine.Await(call), operation.Reply);
    } else {
      EXPECT_EQ(ApiFailureOf(call).StatusCode(), operation.OfflineStatus);
      // The same count as before shows that the call failed on the device and not on the way.
      EXPECT_EQ(server.Requests().size(), before);
    }
  });
}

TEST_F(EveryOperation, HeedsItsToken) {
  std::stop_source stop;
  // The stop is requested before any call starts, so each meets a token that is already set.
  // Status -1 is that of a failed send, and it must be the same for all rows, whatever they do
  // offline.
  stop.request_stop();
  Check([&](const Operation& operation) {
    EXPECT_EQ(ApiFailureOf(operation.Call(httpClient, stop.get_token())).StatusCode(), -1);
  });
}

}  // namespace
}  // namespace Orvalis::test
