/*
 * Relays loopback connections to the target port and copies what each client sends into a shared
 * record. The listener's handler opens a second connection to the target, polls both ends and lets
 * `Pass` move bytes until one side is gone. Handler and reader take the record's mutex, so
 * `Written` can be called while connections are still open.
 */
#include "tests/support/wire_tap.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <mutex>
#include <string_view>

#include "sandbox/server/connection.h"

namespace Orvalis::test {

struct WireTap::Record {
  mutable std::mutex Mutex;
  std::string Written;
};

namespace {

int Connect(std::uint16_t port) {
  const int link = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(port)};
  inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
  if (connect(link, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
    close(link);
    return -1;
  }
  return link;
}

/// Moves what is waiting on `from` to `to`. False once either side has gone.
bool Pass(int from, int to, const std::function<void(std::string_view)>& keep) {
  std::array<char, 16 * 1024> bytes{};
  const ssize_t size = recv(from, bytes.data(), bytes.size(), 0);
  // 0 is an orderly close and a negative size an error; both end the relay.
  if (size <= 0) return false;
  keep({bytes.data(), static_cast<std::size_t>(size)});
  return send(to, bytes.data(), static_cast<std::size_t>(size), MSG_NOSIGNAL) == size;
}

}  // namespace

// The handler captures the shared pointer, not `this`, so the record lasts as long as the handler
// does.
WireTap::WireTap(std::uint16_t target)
    : record_(std::make_shared<Record>()),
      listener_("127.0.0.1", 0, [record = record_, target](sandbox::Connection& client) {
        const int server = Connect(target);
        if (server < 0) return;
        const auto keep = [&](std::string_view bytes) {
          const std::scoped_lock lock(record->Mutex);
          record->Written += bytes;
        };
        std::array<pollfd, 2> ends{pollfd{.fd = client.Socket(), .events = POLLIN},
                                   pollfd{.fd = server, .events = POLLIN}};
        for (bool open = true; open && poll(ends.data(), ends.size(), -1) > 0;) {
          // Tests for any event, because poll also reports POLLHUP and POLLERR unasked, and `recv`
          // then tells that the end has gone.
          if (ends[0].revents) open = Pass(client.Socket(), server, keep);
          if (open && ends[1].revents) open = Pass(server, client.Socket(), [](std::string_view) {});
        }
        close(server);
      }) {}

std::string WireTap::Written() const {
  const std::scoped_lock lock(record_->Mutex);
  return record_->Written;
}

}  // namespace Orvalis::test
