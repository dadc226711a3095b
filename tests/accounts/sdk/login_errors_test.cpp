#include "orvalis/accounts/login/internal/login_errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "orvalis/base/json/error.h"

namespace Orvalis::Services::Accounts {
namespace {

TEST(LoginErrorCodeExtension, KeepsTheAccountCodesAndFoldsTheRestIntoAFew) {
  using enum LoginErrorCode;
  struct Row {
    std::int32_t Server;
    LoginErrorCode Client;
  };
  for (const Row& row : {Row{0, UserNotExists},
                         {2, UserNotExists},
                         {1, InvalidArgument},
                         {3, UnExpectError},
                         {4, ServiceUnavailable},
                         {5, CloseServices},
                         {6, UnExpectError},
                         {30, NetworkUnavailable},
                         {31, Timeout},
                         {32, NetworkUnavailable},
                         {33, UnExpectError},
                         {100, InternalError},
                         {-100, UnExpectError},
                         {10000, InvalidArgument},
                         {10001, Unauthenticated},
                         {10002, UnExpectError},
                         {10003, UnExpectError},
                         {10004, PlayerHasBeenBanned},
                         {10005, UnExpectError},
                         {10006, UnExpectError},
                         {10007, UnExpectError},
                         {10008, UnExpectError},
                         {10009, UnExpectError},
                         {10010, PlayerBetaAccessNotAvailable},
                         {10011, PlayerBetaAccessExpired},
                         {10012, PlayerBetaAccessNotStarted},
                         {10013, CloseServices},
                         {10014, UnExpectError},
                         {10015, UnExpectError},
                         {10016, DistroLoginNotAllowed},
                         {10017, DistroNewPlayerNotAllowed},
                         {10018, AccountDeactivating},
                         {10019, UnExpectError},
                         {100014, UnExpectError},
                         {100015, InternalError}}) {
    EXPECT_EQ(LoginErrorCodeExtension::FromServerCode(row.Server), row.Client) << row.Server;
  }
}

TEST(GatewayException, ReadsTheOlderGatewaysBodyAndNothingElse) {
  const GatewayException body = GatewayException::FromJson(R"({"ok": false, "errorCode": 10004, "message": "banned"})");
  EXPECT_FALSE(body.Ok);
  EXPECT_EQ(body.ErrorCode, GatewayErrorCode::PlayerHasBeenBanned);
  EXPECT_EQ(body.Message, "banned");
  EXPECT_EQ(GatewayException::TryParse(R"({"ok": true})")->Ok, true);

  for (const char* text : {"", "null", "{\"ok\": ", R"({"errorCode": "soon"})", "[1]"}) {
    EXPECT_FALSE(GatewayException::TryParse(text)) << text;
  }
  EXPECT_THROW((void)GatewayException::FromJson("null"), json::Error);
}

}  // namespace
}  // namespace Orvalis::Services::Accounts
