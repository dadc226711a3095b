#include "orvalis/base/http/client.h"

#include "orvalis/base/http/transport/exchange.h"

namespace Orvalis::http {

Client::Client(ClientOptions options) : options_(std::make_shared<const ClientOptions>(std::move(options))) {}

Task<Response> Client::Send(Request request, std::stop_token stop) {
  return Exchange(Prepare(std::move(request)), transport::Delivery::Whole, std::move(stop));
}

Task<Response> Client::Open(Request request, std::stop_token stop) {
  return Exchange(Prepare(std::move(request)), transport::Delivery::Streamed, std::move(stop));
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
