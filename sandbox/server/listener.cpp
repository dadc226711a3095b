/*
 * Binds IPv4 sockets, accepts connections in one loop and runs `serve` for each on a thread of its
 * own. Ending a `Listener` shuts its socket, which ends the loop; the remaining connections are
 * then reset and their threads joined, so `serve` must return once its connection is cut.
 * `ClosedPort` shares the binding but never listens, which is why its port refuses.
 */
#include "sandbox/server/listener.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <list>
#include <system_error>

#include "sandbox/server/connection.h"

namespace Orvalis::sandbox {
namespace {

std::string Reason() { return std::generic_category().message(errno); }

int BoundSocket(const std::string& address, std::uint16_t port) {
  sockaddr_in local{.sin_family = AF_INET, .sin_port = htons(port)};
  Require(inet_pton(AF_INET, address.c_str(), &local.sin_addr) == 1, "read the address " + address);
  const int bound = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  Require(bound >= 0, "open a socket (" + Reason() + ")");
  const bool succeeded = bind(bound, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
  // A start that cannot listen says why, such as a port in use.
  const std::string reason = succeeded ? "" : Reason();
  // The reason is read before this, since `close` may change `errno`. `Require` throws next, and
  // nobody else owns the socket yet.
  if (!succeeded) close(bound);
  Require(succeeded, "bind " + address + ":" + std::to_string(port) + " (" + reason + ")");
  return bound;
}

std::uint16_t PortOf(int socket) {
  sockaddr_in local{};
  socklen_t size = sizeof local;
  getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size);
  return ntohs(local.sin_port);
}

// Threads inherit the mask. It keeps away SIGPIPE, and whatever would interrupt a blocking call.
void BlockSignals() {
  sigset_t all;
  sigfillset(&all);
  for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigdelset(&all, fault);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

}  // namespace

// `Thread` comes last, so it starts when `Link` and `Done` exist and is joined before the socket
// closes. It holds `this`, so a worker must not move; a `std::list` leaves it in place.
struct Listener::Worker {
  Worker(int socket, const std::function<void(Connection&)>& serve)
      : Link(socket), Thread([this, &serve] {
          serve(Link);
          // The socket closes only when `Accept` drops the worker, at a later connection or at the
          // end, so this is what tells the client now.
          Link.Cut();
          Done = true;
        }) {}

  Connection Link;
  std::atomic<bool> Done = false;
  std::jthread Thread;
};

Listener::Listener(const std::string& address, std::uint16_t port, std::function<void(Connection&)> serve)
    : serve_(std::move(serve)), socket_(BoundSocket(address, port)), port_(PortOf(socket_)) {
  if (listen(socket_, SOMAXCONN) != 0) {
    const std::string reason = Reason();
    // The destructor does not run when a constructor throws, so the socket is closed here.
    close(socket_);
    Require(false, "listen on " + address + ":" + std::to_string(port_) + " (" + reason + ")");
  }
  acceptor_ = std::thread(&Listener::Accept, this);
}

Listener::~Listener() {
  shutdown(socket_, SHUT_RDWR);
  // Joining before `close` keeps the loop from calling `accept4` on a descriptor number that has
  // been given out again.
  acceptor_.join();
  close(socket_);
}

void Listener::Accept() {
  BlockSignals();
  std::list<Worker> workers;
  // After `shutdown`, `accept4` fails with EINVAL. Other failures, such as a connection aborted
  // before it was accepted, do not end the loop.
  for (int accepted = 0; (accepted = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0 || errno != EINVAL;) {
    workers.remove_if([](const Worker& worker) { return worker.Done.load(); });
    if (accepted >= 0) workers.emplace_back(accepted, serve_);
  }
  // All are reset before the list's end joins the first thread, so they wind down together.
  for (Worker& worker : workers) worker.Link.Reset();
}

ClosedPort::ClosedPort() : socket_(BoundSocket("127.0.0.1", 0)) {}
ClosedPort::~ClosedPort() { close(socket_); }
std::uint16_t ClosedPort::Port() const { return PortOf(socket_); }

}  // namespace Orvalis::sandbox
