#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sandbox/server/listener.h"

namespace Orvalis::test {

/// A loopback port in front of another, which passes each connection on and keeps every byte that clients wrote, as
/// it went over the wire. It may be read from any thread.
class WireTap {
 public:
  explicit WireTap(std::uint16_t target);

  std::uint16_t Port() const { return listener_.Port(); }
  /// What all clients have written so far, in the order in which it arrived.
  std::string Written() const;

 private:
  struct Record;

  const std::shared_ptr<Record> record_;
  sandbox::Listener listener_;  // Last, so that its connections end before the rest.
};

}  // namespace Orvalis::test
