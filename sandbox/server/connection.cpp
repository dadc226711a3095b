/*
 * Carries bytes between an accepted socket and the HTTP layer, through TLS once `Handshake` has
 * set `tls_` and straight through the socket otherwise. Small writes gather in `unsent_` until
 * they no longer fit or `Flush` is called. `Read` flushes before it blocks, so a client has its
 * whole answer before the server waits for the next request.
 */
#include "sandbox/server/connection.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvalis::sandbox {

TlsContext MakeTlsContext(const Identity& identity) {
  TlsContext context(SSL_CTX_new(TLS_server_method()));
  Require(SSL_CTX_use_certificate(context.get(), ReadCertificate(Reader(identity.Pem)).get()) == 1 &&
              SSL_CTX_use_PrivateKey(context.get(), ReadKey(Reader(identity.KeyPem)).get()) == 1,
          "load the server's certificate");
  const OwnedBio intermediates = Reader(identity.IntermediatesPem);
  // Each read goes on in the BIO where the last one stopped, and null ends the chain. The context
  // takes a reference of its own, so `next` may free its one.
  while (const OwnedCertificate next = ReadCertificate(intermediates))
    SSL_CTX_add1_chain_cert(context.get(), next.get());
  return context;
}

Connection::Connection(int socket) : socket_(socket) {
  const int on = 1;
  setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

Connection::~Connection() { close(socket_); }

std::string Connection::LocalAddress() const {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
  std::array<char, INET_ADDRSTRLEN> text{};
  return inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
}

bool Connection::AsksForTunnel() const {
  char first = 0;
  // `MSG_PEEK` leaves the byte in the socket for whoever reads next. A TLS handshake starts with
  // the byte 0x16, so it is never taken for the 'C' of CONNECT.
  return recv(socket_, &first, 1, MSG_PEEK) == 1 && first == 'C';
}

bool Connection::Handshake(SSL_CTX& context) {
  tls_.reset(SSL_new(&context));
  return SSL_set_fd(tls_.get(), socket_) == 1 && SSL_accept(tls_.get()) == 1;
}

std::string_view Connection::Read(std::size_t limit) {
  if (unread_.empty() && Flush()) {
    const ssize_t size = tls_ ? SSL_read(tls_.get(), input_.data(), static_cast<int>(input_.size()))
                              : recv(socket_, input_.data(), input_.size(), 0);
    if (size > 0) unread_ = {input_.data(), static_cast<std::size_t>(size)};
  }
  // What is over the limit waits for the next call: of 100 bytes received, a limit of 30 gives 30,
  // and 70 remain without another `recv`.
  const std::string_view bytes = unread_.substr(0, limit);
  unread_.remove_prefix(bytes.size());
  return bytes;
}

bool Connection::Write(std::string_view bytes) {
  constexpr std::size_t kBuffered = 32 * 1024;
  // What is pending goes first, to keep the order. With 30 KiB pending, 2 KiB more are still
  // buffered, while 4 KiB send both at once.
  if (unsent_.size() + bytes.size() > kBuffered) return Flush() && Send(bytes);
  unsent_ += bytes;
  return true;
}

bool Connection::Flush() {
  const bool sent = Send(unsent_);
  unsent_.clear();
  return sent;
}

bool Connection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t size = tls_ ? SSL_write(tls_.get(), bytes.data(), static_cast<int>(bytes.size()))
                              : send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (size <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(size));
  }
  return true;
}

bool Connection::ClientLeft() const {
  pollfd watched{.fd = socket_, .events = POLLRDHUP};
  return poll(&watched, 1, 0) > 0;
}

// The descriptor stays open until the destructor, so another thread blocked on it wakes up and
// cannot meet a reused number.
void Connection::Cut() { shutdown(socket_, SHUT_RDWR); }

void Connection::Reset() {
  const linger none{.l_onoff = 1, .l_linger = 0};
  setsockopt(socket_, SOL_SOCKET, SO_LINGER, &none, sizeof none);
  Cut();
}

}  // namespace Orvalis::sandbox
