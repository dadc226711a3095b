#include "orvalis/native_bridge/logs/log_collector.h"

#include <gmock/gmock.h>

#include <set>
#include <thread>

#include "orvalis/base/http/network.h"
#include "orvalis/base/text/format.h"
#include "orvalis/native_bridge/logs/internal/log_post.h"
#include "sandbox/backend/log_endpoint.h"
#include "sandbox/native/system_log.h"
#include "sandbox/server/listener.h"
#include "tests/support/test_engine.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using console::LogType;
using CoreKit::Util::LogCollector;
using CoreKit::Util::PostLogBatch;
using sandbox::Fault;
using sandbox::LogEndpoint;
using sandbox::Reply;

/// The endpoint is on TLS, as the collector requires.
struct LogCollection : Test {
  LogCollection() { http::SetTrustRoots(root.Pem()); }

  /// Lets the pause between two attempts pass, once it has begun.
  void SitOut(TimeSpan pause) {
    WaitUntil([&] { return engine.Runtime().UntilNextTimer() == pause; });
    engine.Runtime().Advance(pause);
  }

  Task<> Post(std::string line, std::string url) { return PostLogBatch({url, "s", 7, {line}}); }

  const sandbox::Authority root;
  sandbox::Server server{root.Issue({"127.0.0.1"})};
  LogEndpoint endpoint{server};
  TestEngine engine;
};

TEST_F(LogCollection, PostsTheConsoleWhereTheSystemLogIsClosed) {
  const sandbox::SystemLog systemLog(engine.Native(), false);
  LogCollector collector;
  collector.Label("before the start");
  collector.Start(endpoint.Url(), "s");
  console::Write(LogType::Info, "info", "hidden");
  console::Write(LogType::Warning, "warning", "at Main");
  console::Assertion("assertion");
  console::Write(LogType::Exception, "exception");
  collector.Stop();
  console::Error("unheard");
  collector.ReceivedLog("as it is");
  collector.Flush();
  collector.Stop();

  const std::string stamp = text::Format("[{0}] 2024-03-04T12:00:00", CurrentThreadId());
  const std::string lines = text::Format(
      "{0} L before the start\n{0} I info\n{0} W warning\nat Main\n{0} A assertion\n{0} E exception", stamp);
  EXPECT_THAT(endpoint.WaitForPosts(2),
              ElementsAre(FieldsAre("1", "s", lines, false), FieldsAre("2", "s", "as it is", false)));
}

TEST_F(LogCollection, PostsTheConsoleOnAHostThatThrowsForAMissingCollector) {
  engine.Native().FailOnMissingClasses();
  LogCollector collector;
  collector.Start(endpoint.Url(), "s");
  console::Info("heard");
  collector.Stop();
  EXPECT_THAT(endpoint.WaitForPosts(1), ElementsAre(FieldsAre("1", "s", EndsWith(" I heard"), false)));
}

TEST_F(LogCollection, PrefersTheSystemLogAndLetsGoOfItAtItsEnd) {
  sandbox::SystemLog systemLog(engine.Native());
  std::optional<LogCollector> collector(std::in_place);
  collector->Start(endpoint.Url(), "unused");
  std::jthread([&] { collector->Start(endpoint.Url(), "s"); }).join();
  systemLog.Write("03-04 12:00:00 I/game: 你好");
  console::Info("unheard");
  collector.reset();

  EXPECT_THAT(endpoint.WaitForPosts(1), ElementsAre(FieldsAre("1", "s", "03-04 12:00:00 I/game: 你好", false)));
  EXPECT_EQ(systemLog.Readers(), 0);
  EXPECT_EQ(engine.Native().Count().LiveReferences, 0);
  EXPECT_THAT(engine.Native().Misuses(), IsEmpty());
}

TEST_F(LogCollection, FlushesAtTheFirstLineBeyond500OrBeyondAMinute) {
  LogCollector byCount;
  byCount.Start(endpoint.Url(), "count");
  for (int line = 1; line <= 502; ++line) byCount.ReceivedLog(std::to_string(line));
  EXPECT_THAT(endpoint.WaitForPosts(1)[0], FieldsAre("1", "count", AllOf(StartsWith("1\n"), EndsWith("\n501")), true));

  LogCollector byAge;
  byAge.Start(endpoint.Url(), "age");
  byAge.Flush();  // With nothing queued, it must leave the way open for the next one.
  engine.Clock().Advance(60s);
  byAge.ReceivedLog("on time");
  engine.Clock().Advance(1ms);
  byAge.ReceivedLog("late");
  EXPECT_THAT(endpoint.WaitForPosts(2)[1], FieldsAre("1", "age", "on time\nlate", false));
}

TEST_F(LogCollection, KeepsEachLineWithItsSessionWhileAPostHangs) {
  server.Once(LogEndpoint::kPath, Fault::StallBeforeHeaders);
  {
    LogCollector collector;
    collector.Start(endpoint.Url(), "old");
    collector.ReceivedLog("a");
    collector.Flush();
    collector.ReceivedLog("b");
    collector.Flush();
    collector.ReceivedLog("c");
    collector.Start(endpoint.Url(), "new");
    collector.ReceivedLog("d");
  }
  EXPECT_THAT(endpoint.WaitForPosts(1), SizeIs(1));
  server.Release();
  EXPECT_THAT(endpoint.WaitForPosts(3), ElementsAre(FieldsAre("1", "old", "a", _), FieldsAre("2", "old", "b\nc", _),
                                                    FieldsAre("3", "new", "d", _)));
}

TEST_F(LogCollection, LosesNoLineOfManyThreads) {
  constexpr int kThreads = 4;
  constexpr int kLinesEach = 600;
  LogCollector collector;
  collector.Start(endpoint.Url(), "s");
  std::vector<std::jthread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([i] {
      for (int line = 0; line < kLinesEach; ++line) console::Info(text::Format("{0}/{1}", i, line));
    });
  }
  threads.clear();
  collector.Stop();

  std::set<std::string> lines;
  for (std::size_t count = 1; lines.size() < std::size_t{kThreads} * kLinesEach; ++count) {
    for (const auto& line : text::Split(endpoint.WaitForPosts(count)[count - 1].Text, '\n')) {
      ASSERT_TRUE(lines.insert(line).second) << line;
    }
  }
}

TEST_F(LogCollection, CompressesFrom500Bytes) {
  for (const std::size_t size : {499u, 500u}) {
    Post(std::string(size, 'x'), endpoint.Url()).Wait();
    EXPECT_THAT(endpoint.Posts().back(), FieldsAre("7", "s", SizeIs(size), size == 500));
  }
  EXPECT_THAT(engine.Console().Lines(), IsEmpty());
}

TEST_F(LogCollection, RetriesUnderOneIdAndLogsOnlyTheBadReply) {
  server.Once(LogEndpoint::kPath, Fault::CutMidBody);
  server.Once(LogEndpoint::kPath, Reply::Text("<html>"));
  const Task<> post = Post("line", endpoint.Url());
  SitOut(339ms);
  SitOut(452ms);
  post.Wait();
  EXPECT_THAT(endpoint.Posts(), AllOf(SizeIs(3), Each(FieldsAre("7", "s", "line", false))));
  EXPECT_THAT(engine.Console().Lines(), ElementsAre(HasSubstr("SyntaxError")));
}

TEST_F(LogCollection, ReportsABatchAsLostAfterThreeAttempts) {
  const sandbox::ClosedPort closed;
  const std::string url = "https://127.0.0.1:" + std::to_string(closed.Port()) + "/logs";
  const Task<> post = Post("line", url);
  for (const auto pause : {339ms, 452ms, 565ms}) SitOut(pause);
  post.Wait();
  EXPECT_THAT(engine.Console().Lines(), ElementsAre("Failed to upload log 7 to " + url + "/s, log Lost"));
}

TEST_F(LogCollection, NeverPostsTheLogInTheClear) {
  sandbox::Server plain;
  const LogEndpoint clear(plain);
  const Task<> post = Post("token=abc", clear.Url());
  for (const auto pause : {339ms, 452ms, 565ms}) SitOut(pause);
  post.Wait();
  EXPECT_EQ(plain.Connections(), 0);
  const auto refusal = AllOf(HasSubstr("InsecureTransportError"), HasSubstr("127.0.0.1"), Not(HasSubstr("abc")));
  EXPECT_THAT(engine.Console().Lines(), ElementsAre(refusal, refusal, refusal, HasSubstr("log Lost")));
}

TEST_F(LogCollection, DoesNotRetryARefusalOrATimeOut) {
  for (const Reply& refusal : {Reply{500}, Reply::Raw("no HTTP\r\n\r\n"), Reply::Json(R"({"err":5,"msg":"x"})")}) {
    server.Once(LogEndpoint::kPath, refusal);
    Post("line", endpoint.Url()).Wait();
  }
  server.Once(LogEndpoint::kPath, Fault::StallBeforeHeaders);
  const Task<> stalled = Post("line", endpoint.Url());
  endpoint.WaitForPosts(4);
  engine.Runtime().Advance(100s);
  stalled.Wait();

  EXPECT_THAT(endpoint.Posts(), SizeIs(4));
  EXPECT_THAT(engine.Console().Lines(), ElementsAre("failed post to log server, err 5: x"));
}

}  // namespace
}  // namespace Orvalis::test
