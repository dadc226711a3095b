#include "orvalis/native_bridge/logs/internal/log_post.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/async/timer.h"
#include "orvalis/base/http/client.h"
#include "orvalis/base/io/compression.h"
#include "orvalis/base/json/error.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/format.h"
#include "orvalis/platform/device/console.h"

namespace CoreKit::Util {
namespace {

using namespace Orvalis;

constexpr std::size_t kSmallestCompressedBody = 500;
constexpr int kPauseAfterEachAttemptMilliseconds[] = {339, 452, 565};

struct LogPostResult {
  std::int32_t err = 0;
  std::string msg;

  static constexpr auto kFields =
      std::tuple{json::Field("err", &LogPostResult::err), json::Field("msg", &LogPostResult::msg)};
};

struct Connections {
  http::Client Client;
};

http::Request RequestFor(const LogBatch& batch) {
  auto request = http::Request::Post(batch.Url, "text/plain", ToBytes(text::Join(batch.Lines, "\n")));
  // The device's log holds whatever the game and the channel's SDK wrote, tokens among it, so it goes only over TLS.
  request.CarriesSecrets = true;
  request.Headers.Add("LOG-ID", std::to_string(batch.Id));
  request.Headers.Add("SESSION-ID", batch.SessionId);
  if (request.Body.size() >= kSmallestCompressedBody) {
    request.Body = io::Compress(request.Body, io::CompressionFormat::Gzip, io::CompressionLevel::Fastest);
    request.Headers.Add("Content-Encoding", "gzip");
  }
  return request;
}

Task<> Deliver(http::Request request) {
  http::Response reply = co_await Runtime::Current().Slot<Connections>().Client.Send(std::move(request));
  if (!reply.IsSuccess()) co_return;
  const auto result = json::Read<LogPostResult>(text::DecodeText(co_await reply.ReadAll()));
  if (!result) throw json::ShapeError("The log server's reply is blank or null.");
  if (result->err != 0) {
    console::Info(text::Format("failed post to log server, err {0}: {1}", result->err, result->msg));
  }
}

bool IsOfTheNetwork(const std::exception_ptr& error) {
  return ErrorAs<http::RequestError>(error) || ErrorAs<CancelledError>(error);
}

bool IsWorthRetrying(std::optional<http::TransportFailure> kind) {
  using enum http::TransportFailure;
  return kind == Resolve || kind == Connect || kind == Send || kind == Receive || kind == Closed;
}

}  // namespace

Task<> PostLogBatch(LogBatch batch) {
  co_await SwitchTo(Context::Pool);
  for (const int pause : kPauseAfterEachAttemptMilliseconds) {
    try {
      co_return co_await Deliver(RequestFor(batch));
    } catch (const std::exception& error) {
      // The network's failures are not logged: those lines would only join the next batch.
      if (!IsOfTheNetwork(std::current_exception())) {
        console::Exception(error);
      } else if (!IsWorthRetrying(http::TransportFailureOf(std::current_exception()))) {
        co_return;
      }
    }
    co_await Delay(TimeSpan::FromMilliseconds(pause));
  }
  console::Info(text::Format("Failed to upload log {0} to {1}/{2}, log Lost", batch.Id, batch.Url, batch.SessionId));
}

}  // namespace CoreKit::Util
