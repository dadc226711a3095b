#include "sandbox/backend/log_endpoint.h"

#include <stdexcept>

namespace Orvalis::sandbox {

LogEndpoint::LogEndpoint(Server& server) : server_(server) {
  server.On(kPath, [](const Request& request) {
    const bool isBatch = request.Method == "POST" && request.Header("Content-Type") == "text/plain" &&
                         request.Header("LOG-ID") && request.Header("SESSION-ID");
    return Reply::Json(isBatch ? R"({"err":0,"msg":""})" : R"({"err":1,"msg":"not a batch of log lines"})");
  });
}

std::vector<LogEndpoint::Post> LogEndpoint::Posts() const {
  std::vector<Post> posts;
  for (const Request& request : server_.Requests(kPath)) {
    posts.push_back({request.Header("LOG-ID").value_or(""), request.Header("SESSION-ID").value_or(""), request.Body,
                     request.Header("Content-Encoding") == "gzip"});
  }
  return posts;
}

std::vector<LogEndpoint::Post> LogEndpoint::WaitForPosts(std::size_t count) const {
  if (!server_.WaitForRequests(count, kPath)) throw std::runtime_error("The log lines did not arrive.");
  return Posts();
}

}  // namespace Orvalis::sandbox
