#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "orvalis/base/http/request.h"
#include "orvalis/net/base/http/agent.h"

namespace Orvalis::Net::Http {

/// An agent that follows 308 redirects as far as `http::Client` would (client_options.h), and no others. It logs URLs
/// and never a body. Its requests do not need the main thread, and run on after it has ended. They fail with an `Error`
/// that has the cancellation of a time-out, or the network's failure, as its cause.
class AsyncHttpClient : public virtual IAsyncHttpAgent {
 public:
  static constexpr std::uint16_t kDefaultPort = 8362;

  AsyncHttpClient() : AsyncHttpClient("", kDefaultPort) {}
  AsyncHttpClient(std::string ip, std::uint16_t port);

  std::string IP() const override { return ip_; }
  std::uint16_t Port() const override { return port_; }

  Task<std::optional<Bytes>> PostAsync(std::string urlkey, Bytes data, std::string extra = {}) override;
  Task<std::optional<Bytes>> GetAsync(std::string urlkey, std::string extra = {}) override;

 protected:
  /// What those two do, for a request of any kind, such as one that carries secrets.
  Task<std::optional<Bytes>> SendAsync(http::Request request, std::string extra = {});

  /// A POST of `data` in the form that the base servers take.
  static http::Request PostOf(std::string urlkey, Bytes data);

 private:
  class Channel;

  const std::string ip_;
  const std::uint16_t port_;
  const std::shared_ptr<Channel> channel_;
};

}  // namespace Orvalis::Net::Http
