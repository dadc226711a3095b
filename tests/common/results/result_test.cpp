#include "orvalis/common/results/result.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orvalis/common/results/api_exception.h"
#include "orvalis/common/results/failure.h"
#include "orvalis/common/results/internal/from_http_request.h"
#include "tests/support/test_runtime.h"

namespace Orvalis::Services::Core {
namespace {

using testing::StartsWith;

ORVALIS_ENUM(Kind, int, InternalError = 1);
using Outcome = IResult<std::string, Failure<Kind>>;

TEST(Result, ASuccessGivesItsData) {
  const Outcome result = Outcome::Ok("gift");
  EXPECT_TRUE(result.IsOk());
  EXPECT_EQ(result.Unwrap(), "gift");
  EXPECT_EQ(result.UnwrapOr("other"), "gift");
  EXPECT_EQ(result.Map(&std::string::size).Unwrap(), 4u);
  EXPECT_EQ(result.Error().Error, Kind{});
  EXPECT_EQ(*(Result<std::unique_ptr<int>, Kind>::Ok(std::make_unique<int>(7)).Unwrap()), 7);
}

TEST(Result, AnErrorStaysOneWhateverIsSet) {
  Outcome result = Outcome::Err({.Error = Kind::InternalError, .Description = "why"});
  EXPECT_EQ(result.Data(), "");
  result.SetData("by hand");
  EXPECT_FALSE(result.IsOk());
  EXPECT_EQ(result.Data(), "by hand");
  EXPECT_EQ(result.UnwrapOr("other"), "other");
  EXPECT_EQ(result.Map([](const std::string&) -> int { throw Error("called"); }).Error().Description, "why");
  try {
    result.Unwrap();
    FAIL();
  } catch (const Outcome::ResultException& error) {
    EXPECT_EQ(error.Error().Description, "why");
    EXPECT_EQ(error.Message(), "Failure<Kind>: InternalError\r\n");
  }
}

TEST(Result, UnwrapsAbsentErrorsAndRecordsWithoutText) {
  struct Plain {};
  EXPECT_THAT([] { (Result<int, std::optional<Kind>>().Unwrap()); }, testing::ThrowsMessage<Error>(testing::StrEq("")));
  EXPECT_THROW((Result<int, Plain>().Unwrap()), ResultException<Plain>);
  EXPECT_THROW((Result<int, Errors::ApiException>::Ok(1).Error()), InvalidOperationError);
}

TEST(Failure, PrintsItsKindAndCauseButNoDetails) {
  const Failure<Kind> failure{Kind(9), "secret", {{"token", "secret"}}, std::make_exception_ptr(FormatError("bad"))};
  EXPECT_EQ(failure.ToString(), "Failure<Kind>: 9\r\nbad\r\nOrvalis.FormatError: bad");
  EXPECT_THAT(Failure<std::optional<Kind>>().ToString(), testing::EndsWith(": unknown error\r\n"));
}

TEST(FromHttpRequest, CatchesOnlyTheChosenKind) {
  test::TestRuntime runtime;
  const auto run = [&](Task<int> request) { return runtime.Await(FromHttpRequest<ArgumentError>(request)); };
  const auto failing = [](auto error) { return Task<int>::Failed(std::make_exception_ptr(error)); };

  EXPECT_EQ(run(Task<int>::Completed(5)).Unwrap(), 5);
  const auto derived = run(failing(ArgumentOutOfRangeError("far")));
  EXPECT_FALSE(derived.IsOk());
  EXPECT_THAT(Describe(*derived.Error()), StartsWith("Orvalis.ArgumentOutOfRangeError: far"));
  EXPECT_THROW((void)run(failing(FormatError())), FormatError);
}

}  // namespace
}  // namespace Orvalis::Services::Core
