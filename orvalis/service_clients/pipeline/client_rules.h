#pragma once

#include <functional>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/http/request.h"
#include "orvalis/base/http/response.h"
#include "orvalis/base/json/codec.h"

namespace Orvalis::Services {

/// What a client does when the device reports that it has no network.
enum class ORVALIS_API NetworkCheck {
  /// It sends nothing.
  BeforeSending,
  /// It sends all the same, and blames the missing network for any failure to do so.
  AfterFailedSend,
};

/// All that the clients of the backend's services differ in. The texts must be literals.
struct ORVALIS_API ClientRules {
  NetworkCheck Network = NetworkCheck::BeforeSending;

  /// Whether a missing request record fails the call with `ArgumentError`, instead of being sent as `null`.
  bool RequiresRecord = false;

  /// Whether the requests or replies hold passwords, tokens, codes, identity numbers, names or birth dates. Then a call
  /// to a plain-HTTP address fails with `http::InsecureTransportError`, and nothing is sent.
  bool CarriesSecrets = false;

  /// The messages for the statuses 400 and 500.
  std::string_view BadRequestMessage = "Bad Request";
  std::string_view ServerErrorMessage = "Server Error";

  json::Settings SerializerSettings{};

  /// Runs on the caller's thread, on the finished request and before the network check. What it throws fails the call.
  std::function<void(http::Request&)> PrepareRequest{};

  /// Runs on the pool for every response, before its status is looked at. The client may have ended by then.
  std::function<void(const http::Response&)> ProcessResponse{};
};

}  // namespace Orvalis::Services
