#include <fmt/core.h>
#include <gmock/gmock.h>

#include "orvalis/base/text/strings.h"
#include "sandbox/server/server.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"

namespace Orvalis {
namespace {

using namespace std::chrono_literals;
using sandbox::Reply;
using sandbox::Server;

constexpr const char* kBody = "the whole reply, and nothing but the reply";

/// What curl makes of 40 requests for "/a" and as many for "/b", on one connection where it can: each reply's status
/// and body.
std::vector<std::string> Outcomes(Server& server) {
  const std::string command =
      fmt::format("curl -s -m 5 '{}/{{a,b}}?n=[1-40]' -w ' %{{http_code}}\\n' || true", server.Url());
  std::vector<std::string> lines = text::Split(test::RunShell(test::TempFolder().Path(), command), '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

TEST(Disturbance, SpoilsAShareOfRepliesAndTheSameSeedSpoilsTheSameOnes) {
  const std::string whole = fmt::format("{} 200", kBody);
  Server first, again, other, calm;
  for (Server* server : {&first, &again, &other, &calm}) server->On("*", Reply::Text(kBody));
  first.Disturb(7, 0.5, 0ms);
  again.Disturb(7, 0.5, 0ms);
  other.Disturb(8, 0.5, 0ms);
  calm.Disturb(7, 0, 0ms);

  const std::vector<std::string> outcomes = Outcomes(first);
  // Each request leaves a line even when its reply is spoiled; none at all means curl itself did not run.
  ASSERT_EQ(outcomes.size(), 80U) << "curl gave: " << testing::PrintToString(outcomes);
  const auto spoiled = std::ranges::count_if(outcomes, [&](const std::string& line) { return line != whole; });
  // A stall of no length, and a cut that curl answers by asking again on a new connection, leave no trace.
  EXPECT_GT(spoiled, 8) << testing::PrintToString(outcomes);
  EXPECT_LT(spoiled, 56) << testing::PrintToString(outcomes);
  EXPECT_EQ(Outcomes(again), outcomes);
  EXPECT_NE(Outcomes(other), outcomes);
  EXPECT_THAT(Outcomes(calm), testing::Each(whole));
}

}  // namespace
}  // namespace Orvalis
