#include <optional>
#include <string>

#include "orvalis/account_clients/identity/idcheck_client.h"
#include "tests/support/api_fixture.h"

namespace Orvalis::test {
namespace {

using namespace Idcheck::V1;
using sandbox::Reply;
using testing::HasSubstr;
using testing::StartsWith;

class IdentityApi : public ApiFixture {
 protected:
  static constexpr int kUid = 7;

  IdentityApi() { backend.SignIn(*httpClient, kUid); }

  IdcheckClient client{TestBackend::kUrl, httpClient};
};

TEST_F(IdentityApi, AnIdentityIsKnownOnlyOnceItHasPassed) {
  EXPECT_EQ(engine.Await(client.ValidateAsync(ValidateRequest{"110105194912310021", "张三"})).Status,
            ValidateStatus::REJECT);
  for (const ApiException& unknown :
       {ApiFailureOf(client.GetIdentityAsync()), ApiFailureOf(client.GetIdentityVNAsync())}) {
    EXPECT_THAT(unknown.what(), StartsWith("用户不存在或用户身份证号为空"));
    EXPECT_EQ(unknown.StatusCode(), 404);
    EXPECT_EQ(unknown.Result().Msg, "no identity");
  }

  EXPECT_EQ(engine.Await(client.ValidateAsync(ValidateRequest{"11010519491231002X", "张三"})).Status,
            ValidateStatus::PASS);
  EXPECT_EQ(engine.Await(client.GetIdentityAsync()).User->Birthday, -631238400);
  engine.Await(client.ValidateVNAsync(ValidateVNRequest{"an", "Nguyễn An", "Huế", "e", "p", "i", 1, "d", 2}));
  EXPECT_EQ(engine.Await(client.GetIdentityVNAsync()).User->FullName, "Nguyễn An");
  EXPECT_THAT(engine.Console().Lines(), testing::IsEmpty());
}

TEST_F(IdentityApi, SessionsPlayTimeAndPurchasesAreCounted) {
  engine.Await(client.NotifyUserSessionAsync(NotifyUserSessionRequest{"s", EventType::SessionBegin, "d"}));
  engine.Await(client.LoginHistoryVNAsync(LoginHistoryVNRequest{.DeviceId = "d"}));
  for (const int amount : {30, 12}) {
    engine.Await(client.SessionHeartBeatAsync(SessionHeartBeatRequest{"s", "d"}));
    engine.Await(client.GameTimeReportAsync(GameTimeReportRequest{amount, "VN"}));
    engine.Await(client.ChangePurchasedAmountAsync(ChangePurchasedAmountRequest{amount}));
  }
  engine.Await(client.NotifyUserSessionAsync(NotifyUserSessionRequest{"s", EventType::SessionEnd, "d"}));

  EXPECT_EQ(engine.Await(client.GetGameTimeAsync(GetGameTimeRequest{"VN"})).Seconds, 42);
  EXPECT_EQ(engine.Await(client.GetPurchasedAmountAsync()).Amount, 42.0f);
  EXPECT_THAT(backend.IdentityChecks.Of(kUid).LoginDevices, testing::ElementsAre("d"));
  EXPECT_THAT(ApiFailureOf(client.SessionHeartBeatAsync(SessionHeartBeatRequest{"s", "d"})).what(),
              StartsWith("参数错误"));
}

TEST_F(IdentityApi, FailsInItsOwnWords) {
  EXPECT_TRUE(ErrorAs<ArgumentError>(FailureOf(client.ValidateAsync(std::nullopt))));
  EXPECT_TRUE(server.Requests().empty());

  const auto failureOn = [&](const Reply& reply) -> std::string {
    server.Once("/Idcheck/GetPurchasedAmount", reply);
    return ApiFailureOf(client.GetPurchasedAmountAsync()).what();
  };
  EXPECT_THAT(failureOn(Reply{500}), StartsWith("服务器内部错误"));
  EXPECT_THAT(failureOn(Reply::Json("{}", 404)),
              StartsWith("The HTTP status code of the response was not expected (404)."));
  EXPECT_THAT(failureOn(Reply::Json(R"({"error":1})", 401)), StartsWith("Unauthorized\n"));

  server.Once("/Idcheck/GetIdentityVN", Reply::Json("null", 404));
  const ApiException empty = ApiFailureOf(client.GetIdentityVNAsync());
  EXPECT_THAT(empty.what(), StartsWith("Response was null which was not expected.\n"));
  EXPECT_EQ(empty.StatusCode(), 404);

  engine.Device().SetReachability(Reachability::None);
  EXPECT_THAT(failureOn(Reply::Raw("not HTTP\r\n\r\n")), StartsWith("Network Unreachable"));
}

TEST_F(IdentityApi, AnIdentityThatLacksAMemberIsUnreadable) {
  const std::string start = R"({"user":{"name":"n","gender":"M","birthday":1,"province":"p","status":1,)";
  for (const char* rest : {R"("city":"c"}})", R"("city":null,"changes":0}})"}) {
    server.Once("/Idcheck/GetIdentity", Reply::Json(start + rest));
    EXPECT_THAT(ApiFailureOf(client.GetIdentityAsync()).what(),
                HasSubstr(" as Orvalis.Idcheck.V1.GetIdentityResponse."));
  }
  server.Once("/Idcheck/GetIdentity", Reply::Json(start + R"("city":"c","changes":0}})"));
  EXPECT_EQ(engine.Await(client.GetIdentityAsync()).User->Status, ValidateStatus::PASS);
}

}  // namespace
}  // namespace Orvalis::test
