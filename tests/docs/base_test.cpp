/*
 * Runs the guide's examples of JSON records, events, timed tasks and HTTP. The pure ones are
 * called directly, while those that wait need a runtime, which moves its own clock and drives
 * tasks to their end.
 */
#include "docs/examples/base.h"

#include <gmock/gmock.h>

#include "sandbox/server/server.h"
#include "tests/support/test_runtime.h"

namespace Orvalis::examples {
namespace {

using namespace std::chrono_literals;

TEST(BaseGuide, ReadsAndWritesARecord) {
  EXPECT_EQ(RewriteScore(), R"({"player":"Ann","points":12,"medal":3})");
  // Points may be left out, but a record without a player is refused.
  EXPECT_EQ(json::Read<Score>(R"({"player":"Ann","medal":3})")->Award, Medal::Gold);
  EXPECT_THROW(json::Read<Score>(R"({"points":1})"), json::ShapeError);
}

TEST(BaseGuide, RaisesAnEventToHandlersThatCanBeRemoved) { EXPECT_EQ(AddUpScores(), 5); }

TEST(BaseGuide, WaitsOnTheRuntimesClock) {
  test::TestRuntime runtime;
  const Task<int> countdown = CountDown(3);
  // Moves the clock by hand, so three seconds pass without real waiting.
  runtime.Advance(3s);
  ASSERT_TRUE(countdown.IsDone());
  EXPECT_EQ(countdown.Wait(), 3);
}

TEST(BaseGuide, FetchesARecordOverHttp) {
  test::TestRuntime runtime;
  sandbox::Server server;
  server.On("/score", sandbox::Reply::Json(R"({"player":"Ann","points":12})"));
  server.On("/missing", sandbox::Reply::Json("{}", 404));
  const auto client = std::make_shared<http::Client>();

  EXPECT_EQ(runtime.Await(FetchScore(client, server.Url("/score"))).Points, 12);
  // The 404 becomes an exception although its body is valid JSON.
  EXPECT_THROW(runtime.Await(FetchScore(client, server.Url("/missing"))), http::RequestError);
}

}  // namespace
}  // namespace Orvalis::examples
