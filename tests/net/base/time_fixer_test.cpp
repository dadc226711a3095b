/*
 * Checks that the fixer fetches the server's time at start and again after 1800 seconds, and keeps
 * it beside the local time of the fetch. It counts the seconds passed but leaves its own `Time()`
 * on the local clock. A fetch is followed by its log line, as the tests have no task to wait for.
 */
#include "orvalis/net/base/time_fixer.h"

#include <gmock/gmock.h>

#include "tests/support/test_base_servers.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using sandbox::Reply;
using Utils::TimeFixer;

struct ServerTime : Test {
  /// Runs until the fetch that is under way has ended with `line`.
  void AwaitFetch(const std::string& line) {
    servers.RunThroughRetries([&] { return hub.Console().Contains(line); });
    // The line can be written before the fetch has finished its remaining steps, so these are run
    // before a test looks at the state.
    hub.Runtime().Settle();
  }

  TestHub hub;
  TestBaseServers servers{hub};
  TimeFixer& fixer = TimeFixer::Instance();
};

TEST_F(ServerTime, IsFetchedEveryHalfHourAndCorrectsNothing) {
  const DateTime start = DateTime::Now();
  servers.Login.Once("/timestamp", Reply::Text("86400"));
  fixer.Start();
  AwaitFetch("Reflesh NetTime result True  1/2/1970 8:00:00 AM ");
  EXPECT_EQ(fixer.Net2LocalTime(), (TimeFixer::Reading{DateTime(1970, 1, 2, 8, 0, 0), start}));
  EXPECT_EQ(TimeFixer::Time(), start);

  // The count goes on after this call and the next fetch still comes, one second after 1799.
  fixer.Destroy();
  hub.Frame(1799s);
  EXPECT_EQ(fixer.PassSeconds(), 1799);
  EXPECT_THAT(servers.Login.Requests(), SizeIs(1));
  hub.Frame(1s);
  AwaitFetch("Reflesh NetTime result True  3/4/2024 12:30:00 PM ");
  EXPECT_EQ(fixer.Net2LocalTime(), (TimeFixer::Reading{start + 1800s, start + 1800s}));
  EXPECT_THAT(servers.Login.Requests("/timestamp"), SizeIs(2));
}

TEST_F(ServerTime, CountsSecondsEvenIfTheServerIsDown) {
  servers.Login.On("/timestamp", Reply::Raw("no HTTP"));
  fixer.Start();
  AwaitFetch("Reflesh NetTime result False  1/1/0001 12:00:00 AM ");
  EXPECT_THAT(hub.Console().Infos(), Contains(AllOf(StartsWith("Reflesh NetTime fail: "), HasSubstr("GetAsync到"))));
  hub.Frame(5s);
  EXPECT_EQ(fixer.PassSeconds(), 5);
  // A failed fetch leaves the reading at its default, while the seconds go on.
  EXPECT_EQ(fixer.Net2LocalTime(), TimeFixer::Reading());
}

TEST_F(ServerTime, StartsNoTimerAfterAFirstFetchThatThrows) {
  // An unreadable time is thrown, unlike a failed request, and the timer is then never started.
  servers.Login.On("/timestamp", Reply::Text("noon"));
  fixer.Start();
  AwaitFetch("The server's time is not a number.");
  hub.Frame(5s);
  EXPECT_EQ(fixer.PassSeconds(), 0);
}

}  // namespace
}  // namespace Orvalis::test
