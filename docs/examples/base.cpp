// The foundations: tasks, events, records and HTTP.
#include <gmock/gmock.h>

#include "orvalis/base/async/event.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/async/timer.h"
#include "orvalis/base/http/client.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/text/enum.h"
#include "sandbox/server/server.h"
#include "tests/support/test_runtime.h"

namespace Orvalis::examples {
namespace {

using namespace std::chrono_literals;

// [record]
ORVALIS_ENUM(Medal, std::int32_t, None, Bronze, Silver, Gold);

struct Score {
  std::string Player;
  std::int64_t Points = 0;
  Medal Award = Medal::None;
  std::optional<std::string> Note;

  static constexpr auto kFields =
      std::tuple{json::Field("player", &Score::Player).Required(), json::Field("points", &Score::Points),
                 json::Field("medal", &Score::Award), json::Field("note", &Score::Note).OmitNull()};
};
// [/record]

// [tasks]
/// Completes on the caller's context, whichever thread the timer fired on.
Task<int> CountDown(int from) {
  int ticks = 0;
  for (int left = from; left > 0; --left) {
    co_await Delay(1s);
    ++ticks;
  }
  co_return ticks;
}
// [/tasks]

// [http]
Task<Score> FetchScore(std::shared_ptr<http::Client> client, std::string url) {
  http::Response reply = co_await client->Get(std::move(url));
  reply.RequireSuccess();
  const std::string body = co_await reply.ReadText();
  const std::optional<Score> score = json::Read<Score>(body);  // Throws a json::Error for a malformed body.
  if (!score) throw FormatError("The score is null.");
  co_return *score;
}
// [/http]

TEST(BaseGuide, ReadsAndWritesARecord) {
  // [json]
  const std::optional<Score> score = json::Read<Score>(R"({"player":"Ann","points":12,"medal":3})");
  const std::string text = json::Write(*score);  // {"player":"Ann","points":12,"medal":3}
  // [/json]
  EXPECT_EQ(score->Award, Medal::Gold);
  EXPECT_EQ(text, R"({"player":"Ann","points":12,"medal":3})");
  EXPECT_THROW(json::Read<Score>(R"({"points":1})"), json::ShapeError);
}

TEST(BaseGuide, RaisesAnEventToHandlersThatCanBeRemoved) {
  // [events]
  Event<void(int points)> scored;
  int total = 0;
  const Delegate<void(int)> addUp = [&total](int points) { total += points; };
  scored += addUp;
  scored.Raise(5);
  scored -= addUp;  // A lambda is removed through the delegate that was added.
  scored.Raise(7);
  // [/events]
  EXPECT_EQ(total, 5);
}

TEST(BaseGuide, WaitsOnTheRuntimesClock) {
  test::TestRuntime runtime;
  const Task<int> countdown = CountDown(3);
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
  EXPECT_THROW(runtime.Await(FetchScore(client, server.Url("/missing"))), http::RequestError);
}

}  // namespace
}  // namespace Orvalis::examples
