#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {

std::string Call::Text(std::string_view key) const {
  const boost::json::value* member = Body.if_contains(key);
  if (!member || !member->is_string()) throw Refusal{Refusal::kInvalidInput, std::string(key) + " is required"};
  return std::string(member->get_string());
}

Reply Ok(const boost::json::value& body) { return Reply::Json(boost::json::serialize(body)); }

}  // namespace Orvalis::sandbox
