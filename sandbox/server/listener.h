#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace Orvalis::sandbox {

class Connection;

/// Accepts TCP connections and gives each a thread, so that any number can stall at once. Ending it cuts them all.
class Listener {
 public:
  /// Port 0 picks a free one.
  Listener(const std::string& address, std::uint16_t port, std::function<void(Connection&)> serve);
  ~Listener();

  std::uint16_t Port() const { return port_; }

 private:
  struct Worker;

  void Accept();

  std::function<void(Connection&)> serve_;
  int socket_;
  std::uint16_t port_;
  std::thread acceptor_;
};

/// A loopback port that refuses connections for as long as this object lives.
class ClosedPort {
 public:
  ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  ~ClosedPort();

  std::uint16_t Port() const;
  std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(Port()) + path; }

 private:
  int socket_;
};

}  // namespace Orvalis::sandbox
