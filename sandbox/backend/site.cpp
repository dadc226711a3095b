#include "sandbox/backend/site.h"

#include <fmt/core.h>

#include <string_view>
#include <utility>

#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {
namespace {

std::string BearerToken(const Request& request) {
  constexpr std::string_view kScheme = "Bearer ";
  const std::string header = request.Header("Authorization").value_or("");
  return header.starts_with(kScheme) ? header.substr(kScheme.size()) : "";
}

boost::json::object BodyOf(const Request& request) {
  if (request.Body.empty()) return {};
  boost::json::error_code malformed;
  boost::json::value body = boost::json::parse(request.Body, malformed);
  if (!body.is_object()) throw Refusal{Refusal::kInvalidInput, "the body is not a JSON object"};
  return std::move(body.get_object());
}

Reply ErrorReply(const Refusal& refusal) {
  boost::json::object body{{"error", refusal.Error}, {"msg", refusal.Message}};
  if (!refusal.Details.empty()) body["errordetails"] = boost::json::value_from(refusal.Details);
  return Reply::Json(boost::json::serialize(body), refusal.Status);
}

}  // namespace

Site::Site(const Identity& certificate, const Clock& clock) : clock_(clock), server_(std::in_place, certificate) {}

void Site::On(const std::string& method, const std::string& path, Access access, Handler handler) {
  const auto lock = Lock();
  routes_.insert_or_assign(method + " " + path, Route{access, std::move(handler)});
  server_->On(path, [this](const Request& request) {
    const auto lock = Lock();
    return Answer(request).With("x-trace-id", fmt::format("trace-{}", ++lastTrace_));
  });
}

std::string Site::NewId() {
  const auto lock = Lock();
  return fmt::format("5a4db0c5-0000-4000-8000-{:012x}", ++lastId_);
}

Reply Site::Answer(const Request& request) {
  const auto route = routes_.find(request.Method + " " + request.Path);
  if (route == routes_.end()) return Reply{405};
  try {
    return route->second.Handle(Admit(request, route->second.Access));
  } catch (const Refusal& refusal) {
    return ErrorReply(refusal);
  }
}

Call Site::Admit(const Request& request, Access access) const {
  const std::string token = BearerToken(request);
  const std::optional<std::int64_t> uid = sessions_.UidOf(token);
  if (!uid && access == Access::SignedIn) throw Refusal{Refusal::kInvalidInput, "no valid session", {}, 401};
  return {request, BodyOf(request), uid ? token : "", uid.value_or(0)};
}

}  // namespace Orvalis::sandbox
