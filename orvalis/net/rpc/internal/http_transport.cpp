#include "orvalis/net/rpc/internal/http_transport.h"

#include <mutex>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/async/timer.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/net/rpc/dns/safe_dns_resolver.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::RPC {
namespace {

using Policy = HttpRPCTransport::Policy;

struct GlobalProxySlot {
  std::mutex Mutex;
  std::optional<http::Endpoint> Proxy;
};

http::ClientOptions OptionsFor(std::string_view url, std::optional<http::Endpoint> proxy, bool useCustomDNS,
                               Policy policy) {
  http::ClientOptions options{.BaseAddress = http::Uri::Parse(url),
                              .Decode = http::Decoding::GzipAndDeflate,
                              .MayRedirect = CertificatePolicy::MayRedirect,
                              .Proxy = proxy ? std::move(proxy) : HttpRPCTransport::GlobalProxy()};
  if (!SafeDNSResolver::IsOSSupported()) {
    console::Info("Turning off custom resolver due to compatibility issues");
    return options;
  }
  // Standard validation is named too, which keeps the process-wide check away from this client.
  options.Validator = policy == Policy::ValidateOrvalisHosts
                          ? CertificatePolicy::GetStrictOrvalisCertificateValidationCallback()
                          : http::PassesStandardValidation;
  if (useCustomDNS) options.ChooseAddress = HttpRPCTransport::SocketConnectCallback;
  return options;
}

Task<std::optional<Bytes>> BodyOf(Task<http::Response> exchange, std::stop_token stop) {
  try {
    http::Response reply = co_await std::move(exchange).Anywhere();
    Bytes body = co_await reply.ReadAll().Anywhere();
    if (!reply.IsSuccess()) throw RPCHttpRequestException(reply.Status(), text::DecodeText(body));
    co_return body;
  } catch (const http::RequestError&) {
    if (!stop.stop_requested()) throw;
  }
  co_return std::nullopt;
}

/// `deadline` only has to live for as long as the call does.
Task<Bytes> RequireBody(Task<std::optional<Bytes>> call, [[maybe_unused]] Timer deadline) {
  std::optional<Bytes> body = co_await std::move(call).Anywhere();
  if (!body) throw TimeoutError("RPC timeout");
  co_return *std::move(body);
}

}  // namespace

HttpRPCTransport::HttpRPCTransport(std::string_view url, std::optional<http::Endpoint> proxy, bool useCustomDNS,
                                   Policy certPolicy)
    : client_(std::make_shared<http::Client>(OptionsFor(url, std::move(proxy), useCustomDNS, certPolicy))) {
  client_->SetTimeout(std::nullopt);
}

std::optional<http::Endpoint> HttpRPCTransport::GlobalProxy() {
  auto& slot = Runtime::Current().Slot<GlobalProxySlot>();
  const std::scoped_lock lock(slot.Mutex);
  return slot.Proxy;
}

void HttpRPCTransport::SetGlobalProxy(std::optional<http::Endpoint> proxy) {
  auto& slot = Runtime::Current().Slot<GlobalProxySlot>();
  const std::scoped_lock lock(slot.Mutex);
  slot.Proxy = std::move(proxy);
}

Task<Bytes> HttpRPCTransport::Call(std::string path, std::string payload, std::int32_t timeoutMs) {
  return Call(std::move(path), "application/json", ToBytes(payload), timeoutMs);
}

Task<Bytes> HttpRPCTransport::Call(std::string path, Bytes payload, std::int32_t timeoutMs) {
  return Call(std::move(path), "application/octet-stream", std::move(payload), timeoutMs);
}

Task<Bytes> HttpRPCTransport::Call(std::string path, std::string contentType, Bytes payload, std::int32_t timeoutMs) {
  std::stop_token expired;
  Timer deadline;
  if (timeoutMs > 0) {
    const std::stop_source source;
    expired = source.get_token();
    const auto expire = [source] { std::stop_source(source).request_stop(); };  // On a copy: the call ends this timer.
    deadline = Timer(TimeSpan::FromMilliseconds(timeoutMs), Context::Pool, expire);
  }
  return RequireBody(realCall(std::move(path), std::move(contentType), std::move(payload), std::move(expired)),
                     std::move(deadline));
}

Task<std::optional<Bytes>> HttpRPCTransport::realCall(std::string path, std::string contentType, Bytes payload,
                                                      std::stop_token stop) {
  auto request = http::Request::Post(std::move(path), std::move(contentType), std::move(payload));
  if (!text::IsBlank(overrideHost_)) request.Headers.Set("Host", overrideHost_);
  return BodyOf(client_->Send(std::move(request), stop), stop);
}

HttpRPCTransport::HeaderTexts HttpRPCTransport::CustomHeaders() const {
  HeaderTexts headers;
  for (const auto& [name, values] : client_->DefaultHeaders().ToMap()) headers[name] = text::Join(values, "\n");
  return headers;
}

void HttpRPCTransport::SetCustomHeaders(const HeaderTexts& headers) {
  client_->EditDefaultHeaders([&](http::Headers& defaults) {
    defaults = {};
    for (const auto& [name, value] : headers) defaults.Add(name, value);
  });
}

void HttpRPCTransport::AddHeader(std::string_view name, std::string_view value) {
  client_->EditDefaultHeaders([&](http::Headers& defaults) { defaults.Add(name, value); });
}

Task<std::optional<http::IpAddress>> HttpRPCTransport::SocketConnectCallback(std::string host, std::stop_token stop) {
  if (host.empty() || SafeDNSResolver::IsIPAddress(host)) co_return std::nullopt;
  const std::vector<http::IpAddress> addresses = co_await SafeDNSResolver::Resolve(std::move(host)).Anywhere();
  ThrowIfStopped(stop);
  if (addresses.empty()) co_return std::nullopt;
  co_return addresses[Runtime::Current().RandomBelow(addresses.size())];
}

}  // namespace Orvalis::RPC
