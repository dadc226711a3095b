/*
 * Measures what typed records add to the service clients, first in parsing alone and then in a
 * whole call. A generated list of mails is read into records and compared with a bare parse of the
 * same text. The time client is compared with a plain fetch of the same path, over one shared HTTP
 * client and a local server with a fixed reply.
 */
#include <boost/json.hpp>
#include <fmt/core.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/support/figures.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/base/text/guid.h"
#include "orvalis/service_clients/mail/records.h"
#include "orvalis/service_clients/startup/time_client.h"
#include "sandbox/device/device.h"
#include "sandbox/server/server.h"

namespace Orvalis::bench {
namespace {

void Require(bool condition) {
  if (!condition) throw std::runtime_error("A reply of the benchmark is wrong.");
}

std::string MailList(int count) {
  std::string text = R"({"mails":[)";
  for (int i = 0; i < count; ++i) {
    // Doubled braces stand for single ones in the output. The index fills all the numbered places,
    // once as twelve hex digits, so mail 255 gets an id ending in 0000000000ff.
    text += fmt::format(
        R"({{"mailBox":{{"mailBoxId":"0f8fad5b-d9cb-469f-a165-{0:012x}","title":"Season reward {0}",)"
        R"("content":"Thank you for playing this season. Your rewards are attached to this mail.","sender":"System",)"
        R"("sendTime":"2024-03-01T08:00:00+08:00","attachments":[{{"id":"gem","count":{0},)"
        R"("properties":[{{"id":"bound","value":"true"}}],"minVersion":"1.2.0"}},{{"id":"gold","count":5000}}],)"
        R"("expiredAt":"2024-04-01T08:00:00+08:00","code":["season"]}},"isRead":false,"isAccepted":false,"tag":1}},)",
        i);
  }
  // Each mail ends with a comma, and the last one becomes the closing bracket. The count must be
  // at least 1, as otherwise the opening bracket would be overwritten.
  text.back() = ']';
  return text + "}";
}

ORVALIS_BENCH(ReadingMails) {
  constexpr int kMails = 1000;
  const std::string reply = MailList(kMails);
  const Loop records = [&](std::int64_t count) {
    while (count-- > 0) {
      // A parser is made for each round, so its setup is part of the measured cost.
      json::Parser parser(json::Trailing::Ignore);
      parser.Feed(reply);
      // The count of mails is checked inside the timed loop, which also keeps the records from
      // being optimised away.
      Require(json::FromValue<MailService::V1::GetMailsResponse>(parser.Finish())->Mails->size() == kMails);
    }
  };
  const Loop bare = [&](std::int64_t count) {
    while (count-- > 0) DoNotOptimize(boost::json::parse(reply));
  };
  Report("Reading 1,000 mails into records, over a bare parse", Ratio(records, bare), 2, "x");
}

// The client is only borrowed; the loops below wait for the task, so it stays alive long enough.
Task<> CallTyped(ServerTime::V1::TimeClient* client, std::int64_t count) {
  co_await SwitchTo(Context::Pool);
  while (count-- > 0) Require((co_await client->UtcNowAsync()).Time.has_value());
}

Task<> Fetch(http::Client* client, std::int64_t count) {
  co_await SwitchTo(Context::Pool);
  while (count-- > 0) {
    // The path is relative and is completed with the server address given in the client's options.
    http::Response reply = co_await client->Get("/Time/UtcNow");
    // The body is read to its end, as the typed call has to do before it can parse the time.
    Require(!(co_await reply.ReadAll()).empty());
  }
}

ORVALIS_BENCH(TypedCall) {
  sandbox::Server server;
  server.StopRecording();
  server.On("/Time/UtcNow", sandbox::Reply::Json(R"({"time":"1709524800000"})"));
  const Runtime runtime;
  const auto folder = std::filesystem::temp_directory_path() / ("orvalis-bench-" + Guid::New().ToString());
  const ScopeExit remove([&] { std::filesystem::remove_all(folder); });
  sandbox::Device::Install(folder);

  // Shared by both loops, so that neither gains from connection settings of its own.
  const auto transport = std::make_shared<http::Client>(http::ClientOptions{http::Uri::Parse(server.Url())});
  ServerTime::V1::TimeClient client("", transport);
  const Loop typed = [&](std::int64_t count) { CallTyped(&client, count).Wait(); };
  const Loop plain = [&](std::int64_t count) { Fetch(transport.get(), count).Wait(); };
  Report("A typed call on loopback, over fetching the same bytes", Ratio(typed, plain), 1.2, "x");
}

}  // namespace
}  // namespace Orvalis::bench
