#include "orvalis/common/results/api_exception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orvalis/base/http/errors.h"
#include "orvalis/base/json/json.h"

namespace Orvalis::Services::Core::Errors {
namespace {

using http::TransportFailure;
using std::make_exception_ptr;

TEST(ApiException, MakesUpABodyFromTheStatus) {
  const ApiException error("Oops", 503, "busy", {{"x-trace-id", {"t1", "t2"}}});
  EXPECT_EQ(error.Message(), "Oops\n\nStatus: 503\nResponse: \nbusy");
  EXPECT_EQ(json::Write(error.Result()), R"({"error":100,"msg":"Internal server error, status code: 503",)"
                                         R"("errordetails":{"Response":"busy","TraceId":"t1"}})");
  EXPECT_EQ(error.ToString(),
            "HTTP Response: \n\nbusy\n\nOrvalis.Services.Core.Errors.ApiException: " + error.Message());

  const ApiException offline("Network Unreachable", ApiException::kNoNetwork);
  EXPECT_EQ(offline.Message(), "Network Unreachable\n\nStatus: -100\nResponse: \n(null)");
  EXPECT_TRUE(offline.Result().Is(CommonErrorCodes::NETWORK_UNREACHABLE));
  EXPECT_EQ(json::Write(offline.Result().Errordetails), R"({"Response":null,"TraceId":""})");
}

TEST(ApiException, TellsHowLongToWaitWhenRateLimited) {
  const std::pair<http::HeaderMap, std::string> cases[] = {
      {{}, "10"},
      {{{"Retry-After", {"5", " +7 "}}}, "7"},
      {{{"Retry-After", {"Wed, 21 Oct 2026 07:28:00 GMT"}}}, "0"},
      {{{"Retry-After", {"2147483648"}}}, "0"},
  };
  for (const auto& [headers, wait] : cases) {
    const ApiException error("", 429, "", headers);
    EXPECT_EQ(error.Result().Error, 33);
    EXPECT_EQ(error.Result().Detail("Retry-After"), wait);
  }
}

TEST(ApiException, RecognisesWhySendingFailed) {
  const auto request = [](auto cause) { return make_exception_ptr(http::RequestError("", make_exception_ptr(cause))); };
  const std::pair<std::exception_ptr, int> cases[] = {
      {nullptr, 100},
      {make_exception_ptr(FormatError()), 100},
      {make_exception_ptr(CancelledError()), 31},
      {make_exception_ptr(http::TransportError(TransportFailure::Trust)), 32},
      {make_exception_ptr(http::RequestError()), 30},
      {request(FormatError()), 30},
      {request(http::TlsAuthenticationError()), 32},
      {http::MakeRequestError(TransportFailure::Trust, ""), 32},
      {http::MakeRequestError(TransportFailure::Timeout, ""), 31},
      {http::MakeRequestError(TransportFailure::Connect, ""), 30},
  };
  for (const auto& [cause, code] : cases) {
    const ApiException error("", ApiException::kSendFailed, {}, {}, cause);
    EXPECT_EQ(error.Result().Error, code) << Describe(cause);
    EXPECT_EQ(error.Result().Exception, cause);
  }
}

TEST(ApiException, QuotesTheStartOfALongResponseInWholeCharacters) {
  std::string start;
  for (int i = 0; i < 511; ++i) start += "错";
  const ApiException error("", 500, start + "😀 and more");
  EXPECT_THAT(error.Message(), testing::EndsWith("\n" + start));
  EXPECT_EQ(error.Response(), start + "😀 and more");
}

TEST(ApiException, KeepsTheServersBody) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"msg":null,"errordetails":null})", R"({"error":0,"errordetails":{"TraceId":"t"}})"},
      {R"({"error":10004,"msg":"banned","errordetails":{"uid":"7"}})",
       R"({"error":10004,"msg":"banned","errordetails":{"uid":"7","TraceId":"t"}})"},
  };
  for (const auto& [body, kept] : cases) {
    const ApiException error("Bad Request", 429, "", {{"x-trace-id", {"t"}}}, *json::Read<ErrorResponse>(body));
    EXPECT_EQ(json::Write(error.Result()), kept);
  }
  EXPECT_THROW(json::Read<ErrorResponse>(R"({"error":null})"), json::Error);
}

}  // namespace
}  // namespace Orvalis::Services::Core::Errors
