#pragma once

#include <functional>
#include <memory>

#include "sandbox/server/messages.h"

namespace Orvalis::sandbox {

class Connection;

/// Speaks HTTP/1.1 on connections, through cpp-httplib, and acts out a reply's fault.
class Protocol {
 public:
  struct Hooks {
    std::function<Reply(Request)> Answer;
    /// Blocks for as long as a stall lasts.
    std::function<void(Connection&)> Stall;
  };

  explicit Protocol(Hooks hooks);
  ~Protocol();

  /// Answers requests until the connection ends. Each connection is served on a thread of its own.
  void Serve(Connection& connection);

  /// Reads a proxy's CONNECT request and grants it.
  static Request GrantTunnel(Connection& connection);

 private:
  class Engine;
  std::unique_ptr<Engine> engine_;
};

}  // namespace Orvalis::sandbox
