#include "orvalis/base/http/client.h"

#include "orvalis/base/http/transport/internal/exchange.h"

namespace Orvalis::http {
namespace {

/// A bearer token or a session travels in these, whatever the request says of itself.
bool CarriesSecrets(const Request& request) {
  return request.CarriesSecrets || request.Headers.Contains("Authorization") || request.Headers.Contains("Cookie");
}

/// The name that the server's certificate must bear: over https a Host header's, else the URL's host.
std::string ServerName(const Uri& url, const Headers& headers) {
  const std::optional<std::string> host = url.IsHttps() ? headers.First("Host") : std::nullopt;
  const std::optional<Uri> named = host ? Uri::TryParse("https://" + *host) : std::nullopt;
  return named ? named->Host() : url.Host();
}

/// Anyone on the way could read a secret sent over plain http, and a server outside the domains that secrets are
/// limited to could be anyone's. A URL that does not parse is left to the exchange to report, and a request that
/// carries secrets follows no redirect to another origin, so the first URL decides.
std::exception_ptr RefusalOf(const transport::Call& call) {
  if (!CarriesSecrets(call.Request)) return nullptr;
  const transport::NetworkSettings& network = *call.Profile->Network;
  const std::optional<Uri>& base = call.Profile->Options->BaseAddress;
  const std::optional<Uri> url = base ? base->TryResolve(call.Request.Url) : Uri::TryParse(call.Request.Url);
  if (!url) return nullptr;
  if (url->Scheme() == "http" && !network.SecretsOverPlainHttp) {
    return std::make_exception_ptr(InsecureTransportError("Refused to send secrets to " + url->Host() +
                                                          " over plain HTTP; it must be reached by HTTPS."));
  }
  if (const std::string server = ServerName(*url, call.Request.Headers); !network.SecretsMayGoTo(server)) {
    return std::make_exception_ptr(
        InsecureTransportError("Refused to send secrets to " + server + ", which lies outside the pinned domains."));
  }
  return nullptr;
}

Task<Response> Begin(transport::Call call, transport::Delivery delivery, std::stop_token stop) {
  if (std::exception_ptr refusal = RefusalOf(call)) return Task<Response>::Failed(std::move(refusal));
  return Exchange(std::move(call), delivery, std::move(stop));
}

}  // namespace

Client::Client(ClientOptions options) : options_(std::make_shared<const ClientOptions>(std::move(options))) {}

Task<Response> Client::Send(Request request, std::stop_token stop) {
  return Begin(Prepare(std::move(request)), transport::Delivery::Whole, std::move(stop));
}

Task<Response> Client::Open(Request request, std::stop_token stop) {
  return Begin(Prepare(std::move(request)), transport::Delivery::Streamed, std::move(stop));
}

std::optional<Uri> Client::RedirectTarget(Request request, const Response& reply) {
  transport::Call call = Prepare(std::move(request));
  const transport::Message sent = transport::Compose(std::move(call.Request), *call.Profile->Options);
  const std::optional<transport::Message> next = transport::Redirected(sent, reply, *call.Profile);
  return next ? std::optional(next->Url) : std::nullopt;
}

transport::Call Client::Prepare(Request request) {
  auto network = transport::NetworkSettings::Current();
  const std::scoped_lock lock(mutex_);
  if (!profile_ || profile_->Network != network) {
    profile_ = std::make_shared<transport::Profile>(options_, std::move(network));
  }
  if (request.OmittedDefaults.empty()) {
    request.Headers.AddMissing(defaultHeaders_);
  } else {
    Headers defaults = defaultHeaders_;
    for (const std::string& name : request.OmittedDefaults) defaults.Remove(name);
    request.Headers.AddMissing(defaults);
  }
  return {std::move(request), profile_, timeout_};
}

std::optional<TimeSpan> Client::Timeout() const {
  const std::scoped_lock lock(mutex_);
  return timeout_;
}

void Client::SetTimeout(std::optional<TimeSpan> timeout) {
  const std::scoped_lock lock(mutex_);
  timeout_ = timeout;
}

Headers Client::DefaultHeaders() const {
  const std::scoped_lock lock(mutex_);
  return defaultHeaders_;
}

void Client::EditDefaultHeaders(const std::function<void(Headers&)>& edit) {
  const std::scoped_lock lock(mutex_);
  Headers edited = defaultHeaders_;
  edit(edited);
  defaultHeaders_ = std::move(edited);
}

}  // namespace Orvalis::http
