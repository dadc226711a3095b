#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sandbox/server/server.h"

namespace Orvalis::sandbox {

/// Takes batches of log lines on a server, which must outlive it. It refuses a post that is not plain text or lacks its
/// ids. To make it fail, script `kPath` on the server.
class LogEndpoint {
 public:
  static constexpr const char* kPath = "/logs";

  struct Post {
    std::string LogId;
    std::string SessionId;
    std::string Text;
    bool WasGzipped = false;
  };

  explicit LogEndpoint(Server& server);

  std::string Url() const { return server_.Url(kPath); }

  /// Every attempt so far, however it was answered, oldest first.
  std::vector<Post> Posts() const;

  /// The same, once there are `count` of them. Throws if they do not come.
  std::vector<Post> WaitForPosts(std::size_t count) const;

 private:
  Server& server_;
};

}  // namespace Orvalis::sandbox
