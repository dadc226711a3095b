#include "orvalis/net/base/http/internal/async_http_client.h"

#include <exception>
#include <string_view>
#include <utility>

#include "orvalis/base/http/client.h"
#include "orvalis/net/base/http/internal/agent_config.h"
#include "orvalis/net/log.h"

namespace Orvalis::Net::Http {
namespace {

constexpr int kPermanentRedirect = 308;

/// How the texts of a GET and of a POST differ.
struct Wording {
  std::string_view Name;
  std::string_view Start;
  std::string_view Failure;
};
constexpr Wording kGet{"GetAsync", "{0}", "GetAsync到{0} 报错:"};
constexpr Wording kPost{"PostAsync", "PostAsync: {0}", "PostAsync到{0}报错:"};

const Wording& WordingOf(const http::Request& request) { return request.Method == http::Method::Get ? kGet : kPost; }

http::ClientOptions ConfiguredOptions() {
  http::ClientOptions options{
      .Decode = http::Decoding::Gzip, .FollowRedirects = false, .Validator = http::PassesStandardValidation};
  if (const Utils::IPPort proxy = AsyncHttpAgentConfig::ProxySetting(); proxy.IsFound()) {
    options.Proxy = http::Endpoint{proxy.IP.value_or(""), proxy.Port};
  }
  return options;
}

/// Where the call goes on after `reply`, if anywhere: a 308 goes only where `client` would follow it.
std::optional<std::string> RedirectTarget(http::Client& client, const http::Request& request,
                                          const http::Response& reply, std::string_view origin, int followed) {
  if (reply.Status() != kPermanentRedirect) return std::nullopt;
  if (followed >= AsyncHttpAgentConfig::_308RedirctiveCount()) {
    LogError("{0}: origin:{1} ,now:{2} ,308 redirctive max count {3}", WordingOf(request).Name, origin, request.Url,
             followed);
    return std::nullopt;
  }
  const std::optional<http::Uri> location = client.RedirectTarget(request, reply);
  return location ? std::optional(location->ToString()) : std::nullopt;
}

}  // namespace

/// What an agent shares with its calls, which may outlive it.
class AsyncHttpClient::Channel {
 public:
  Channel() { client_.SetTimeout(timeOut_ > 0 ? std::optional(TimeSpan::FromMilliseconds(timeOut_)) : std::nullopt); }

  static Task<std::optional<Bytes>> Call(std::shared_ptr<Channel> self, http::Request request, std::string extra) {
    const Wording& wording = WordingOf(request);
    const std::string origin = extra.empty() ? request.Url : extra.substr(0, extra.find(' '));
    try {
      for (int followed = 0;; ++followed) {
        LogInfo(wording.Start, request.Url);
        http::Response reply = co_await self->client_.Send(request).Anywhere();
        if (reply.IsSuccess()) co_return co_await reply.ReadAll().Anywhere();

        std::optional<std::string> target = RedirectTarget(self->client_, request, reply, origin, followed);
        if (!target) {
          LogError("{0}: {1},response :{2} {3},\nHeaders:\n{4}", wording.Name, request.Url, reply.Status(),
                   http::StatusName(reply.Status()), reply.Headers());
          co_return std::nullopt;
        }
        request.Url = *std::move(target);
      }
    } catch (const CancelledError&) {
      throw Error(text::Format("{0}到{1} 超时{2}ms报错:", wording.Name, request.Url, self->timeOut_),
                  std::current_exception());
    } catch (...) {
      throw Error(text::Format(wording.Failure, request.Url), std::current_exception());
    }
  }

 private:
  const std::int32_t timeOut_ = AsyncHttpAgentConfig::TimeOutMilliseconds();
  http::Client client_{ConfiguredOptions()};
};

AsyncHttpClient::AsyncHttpClient(std::string ip, std::uint16_t port)
    : ip_(std::move(ip)), port_(port), channel_(std::make_shared<Channel>()) {}

Task<std::optional<Bytes>> AsyncHttpClient::PostAsync(std::string urlkey, Bytes data, std::string extra) {
  return SendAsync(PostOf(std::move(urlkey), std::move(data)), std::move(extra));
}

Task<std::optional<Bytes>> AsyncHttpClient::GetAsync(std::string urlkey, std::string extra) {
  return SendAsync(http::Request::Get(std::move(urlkey)), std::move(extra));
}

Task<std::optional<Bytes>> AsyncHttpClient::SendAsync(http::Request request, std::string extra) {
  return Channel::Call(channel_, std::move(request), std::move(extra));
}

http::Request AsyncHttpClient::PostOf(std::string urlkey, Bytes data) {
  return http::Request::Post(std::move(urlkey), "application/octet-stream", std::move(data));
}

}  // namespace Orvalis::Net::Http
