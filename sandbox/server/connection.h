#pragma once

#include <openssl/ssl.h>

#include <array>
#include <string>
#include <string_view>

#include "sandbox/server/authority.h"
#include "sandbox/server/pem.h"

namespace Orvalis::sandbox {

using TlsContext = Owned<SSL_CTX, SSL_CTX_free>;

TlsContext MakeTlsContext(const Identity& identity);

/// An accepted socket, plain or TLS, buffered both ways. One thread uses it; only `Cut` and `Reset` are for any thread.
class Connection {
 public:
  explicit Connection(int socket);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  int Socket() const { return socket_; }
  std::string LocalAddress() const;

  /// Whether the client opens with a proxy's CONNECT rather than a TLS handshake.
  bool AsksForTunnel() const;
  bool Handshake(SSL_CTX& context);

  /// At most `limit` bytes, valid until the next call; empty once the client has left.
  std::string_view Read(std::size_t limit);
  bool Write(std::string_view bytes);
  bool Flush();

  bool ClientLeft() const;
  /// Ends the connection at once, dropping what was not flushed.
  void Cut();
  /// `Cut`, with a reset when the socket closes. Without one, a client in mid-upload waits on a full window.
  void Reset();

 private:
  bool Send(std::string_view bytes);

  int socket_;
  Owned<SSL, SSL_free> tls_;
  std::array<char, std::size_t{16} * 1024> input_;
  std::string_view unread_;
  std::string unsent_;
};

}  // namespace Orvalis::sandbox
