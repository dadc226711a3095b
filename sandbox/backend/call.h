#pragma once

#include <boost/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "sandbox/server/messages.h"

// What the services' sources share. They speak JSON by literal keys and never use the library's records, so that a
// wrong key on one side cannot cancel out on the other.
namespace Orvalis::sandbox {

/// A request as a service sees it.
struct Call {
  const Request& Http;
  /// Empty unless the request carries a JSON object.
  boost::json::object Body;
  /// The session and its player; empty and 0 without a valid bearer token.
  std::string Token;
  std::int64_t Uid = 0;

  /// Refuses the call unless the body has that member as a string.
  std::string Text(std::string_view key) const;
  /// The same for a whole number.
  std::int64_t Number(std::string_view key) const;
};

/// Empty unless the object has that member as a string.
std::string TextIn(const boost::json::object& object, std::string_view key);

/// Thrown by a service to answer with an error body.
struct Refusal {
  /// The error numbers that all services share.
  static constexpr int kInvalidInput = 1;
  static constexpr int kNotFound = 2;

  int Error;
  std::string Message;
  std::map<std::string, std::string> Details{};
  int Status = 400;
};

/// A 200 with that body.
Reply Ok(const boost::json::value& body);

}  // namespace Orvalis::sandbox
