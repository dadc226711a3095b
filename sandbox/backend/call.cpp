#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {

std::string Call::Text(std::string_view key) const {
  const boost::json::value* member = Body.if_contains(key);
  if (!member || !member->is_string()) throw Refusal{Refusal::kInvalidInput, std::string(key) + " is required"};
  return std::string(member->get_string());
}

std::int64_t Call::Number(std::string_view key) const {
  const boost::json::value* member = Body.if_contains(key);
  if (!member || !member->is_int64()) throw Refusal{Refusal::kInvalidInput, std::string(key) + " is required"};
  return member->get_int64();
}

std::string TextIn(const boost::json::object& object, std::string_view key) {
  const boost::json::value* member = object.if_contains(key);
  return member && member->is_string() ? std::string(member->get_string()) : "";
}

Reply Ok(const boost::json::value& body) { return Reply::Json(boost::json::serialize(body)); }

}  // namespace Orvalis::sandbox
