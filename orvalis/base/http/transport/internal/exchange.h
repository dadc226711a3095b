#pragma once

#include <memory>
#include <optional>
#include <stop_token>

#include "orvalis/base/http/request.h"
#include "orvalis/base/http/response.h"
#include "orvalis/base/http/transport/internal/profile.h"
#include "orvalis/base/http/transport/internal/reply_pipe.h"
#include "orvalis/base/http/transport/internal/transfer.h"
#include "orvalis/base/time/time_span.h"

namespace Orvalis::http::transport {

/// A request with what its client's settings were when it was made.
struct Call {
  http::Request Request;
  std::shared_ptr<const transport::Profile> Profile;
  std::optional<TimeSpan> Timeout;
};

/// The request as it goes out first. Throws as `Client::Send` fails for a bad URL.
Message Compose(Request request, const ClientOptions& options);

/// What `message` turns into to follow `reply`, if it is a redirect that the profile's rules let it follow. What the
/// redirect rule throws comes through.
std::optional<Message> Redirected(const Message& message, const Response& reply, const Profile& profile);

/// Runs a call from its URL to its final reply, with address choices and redirects under one deadline.
Task<Response> Exchange(Call call, Delivery delivery, std::stop_token stop);

}  // namespace Orvalis::http::transport
