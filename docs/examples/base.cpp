// The foundations: tasks, events, records and HTTP.
#include "docs/examples/base.h"

#include "orvalis/base/async/event.h"
#include "orvalis/base/async/timer.h"

namespace Orvalis::examples {

using namespace std::chrono_literals;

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

std::string RewriteScore() {
  // [json]
  const std::optional<Score> score = json::Read<Score>(R"({"player":"Ann","points":12,"medal":3})");
  const std::string text = json::Write(*score);  // {"player":"Ann","points":12,"medal":3}
  // [/json]
  return text;
}

int AddUpScores() {
  // [events]
  Event<void(int points)> scored;
  int total = 0;
  const Delegate<void(int)> addUp = [&total](int points) { total += points; };
  scored += addUp;
  scored.Raise(5);
  scored -= addUp;  // A lambda is removed through the delegate that was added.
  scored.Raise(7);
  // [/events]
  return total;
}

}  // namespace Orvalis::examples
