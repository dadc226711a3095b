// The foundations: a record and the calls that the base guide shows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "orvalis/base/async/task.h"
#include "orvalis/base/http/client.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/text/enum.h"

namespace Orvalis::examples {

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

/// Counts a second for each of `from`, on the runtime's clock.
Task<int> CountDown(int from);

/// Throws an http::RequestError for a reply outside 2xx, a json::Error for a body that is no score.
Task<Score> FetchScore(std::shared_ptr<http::Client> client, std::string url);

/// Reads a score and writes it back.
std::string RewriteScore();

/// Raises an event before and after its handler is removed, and gives what the handler added up.
int AddUpScores();

}  // namespace Orvalis::examples
