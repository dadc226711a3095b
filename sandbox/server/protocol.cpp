/*
 * Lets cpp-httplib parse requests and write responses over a `Connection`, while keeping the
 * request's head as it arrived. `Serve` wraps the connection in a `Wire` and loops over its
 * requests; for each one the library calls `Handle`, which builds a `Request`, asks the `Answer`
 * hook and hands the reply back. Faults before the headers are acted out in `Handle`, those in
 * mid-body in `SendFrom`. `currentWire` leads from the library's callback to the connection, so a
 * thread serves one connection at a time.
 */
#include "sandbox/server/protocol.h"

#include <httplib.h>

#include "sandbox/server/connection.h"

namespace Orvalis::sandbox {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";

// Returns what precedes the separator and removes both from `text`: "GET /a HTTP/1.1" split at a
// space gives "GET" and leaves "/a HTTP/1.1". Without a separator it takes everything and leaves
// `text` empty.
std::string_view TakeUntil(std::string_view& text, std::string_view separator) {
  const std::string_view taken = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(text.size(), taken.size() + separator.size()));
  return taken;
}

// cpp-httplib sorts headers, percent-decodes their values and drops empty ones, but tests ask what was on the wire.
Request ReadHead(std::string_view head) {
  Request request;
  std::string_view line = TakeUntil(head, kLineEnd);
  request.Method = TakeUntil(line, " ");
  request.Target = TakeUntil(line, " ");
  // An exhausted head yields an empty line as well, so the loop ends even if the client left
  // before the blank line.
  while (!(line = TakeUntil(head, kLineEnd)).empty()) {
    const std::string_view name = TakeUntil(line, ":");
    if (line.starts_with(' ')) line.remove_prefix(1);
    request.Headers.emplace_back(name, line);
  }
  return request;
}

std::string WithoutOrigin(const std::string& path) {
  constexpr std::string_view kScheme = "http://";
  return path.starts_with(kScheme) ? path.substr(std::min(path.size(), path.find('/', kScheme.size()))) : path;
}

/// A connection as cpp-httplib sees it, which keeps a copy of the request's head.
class Wire final : public httplib::Stream {
 public:
  explicit Wire(Connection& connection) : Link(connection), LocalAddress(connection.LocalAddress()) {}

  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  socket_t socket() const override { return Link.Socket(); }
  void get_remote_ip_and_port(std::string& ip, int&) const override { ip = "127.0.0.1"; }
  void get_local_ip_and_port(std::string& ip, int&) const override { ip = LocalAddress; }

  // Serves the library from `pending_`, which may hold more than was read: a "?" read alone can
  // become "%3F", and the next two one-byte reads take the rest without touching the connection.
  ssize_t read(char* into, size_t size) override {
    if (pending_.empty()) {
      const std::string_view bytes = Link.Read(size);
      if (Head.empty()) questionMarks_ = 0;
      pending_ = bytes;
      // `Head` does not yet hold the new bytes, so the piece that brings the line end is still
      // escaped, up to that end.
      if (Head.find(kLineEnd) == std::string::npos) EscapeInnerQueries();
      // A read must not run past the blank line, or `Head` would take in body bytes and never end
      // with it.
      if (!Head.ends_with(kHeadEnd)) Head += bytes;
    }
    const std::size_t taken = pending_.copy(into, size);
    pending_.erase(0, taken);
    return static_cast<ssize_t>(taken);
  }
  ssize_t write(const char* bytes, size_t size) override {
    return Link.Write({bytes, size}) ? static_cast<ssize_t>(size) : -1;
  }

  Connection& Link;
  const std::string LocalAddress;
  std::string Head;

 private:
  /// cpp-httplib refuses a target with a second "?", such as "/loading?redirectTo=/page?id=1", which web sites take.
  /// It gets "%3F" in its place; `Head` keeps the target as it came.
  void EscapeInnerQueries() {
    const std::size_t lineEnd = pending_.find(kLineEnd);
    std::size_t end = lineEnd == std::string::npos ? pending_.size() : lineEnd;
    for (std::size_t at = 0; at < end; ++at) {
      // The first "?" stays, and the count carries over from one read to the next: "/a?b=/c?d"
      // becomes "/a?b=/c%3Fd".
      if (pending_[at] != '?' || questionMarks_++ == 0) continue;
      pending_.replace(at, 1, "%3F");
      at += 2;
      end += 2;
    }
  }

  std::string pending_;
  int questionMarks_ = 0;
};

// The library passes its handlers no stream, so `Handle` finds its connection here. It is set only
// while `Serve` runs.
thread_local Wire* currentWire = nullptr;

}  // namespace

// cpp-httplib's own listener has a fixed number of workers, a backlog of five, and waits out idle connections when it
// stops, so only its request handling is used.
class Protocol::Engine final : public httplib::Server {
 public:
  explicit Engine(Hooks hooks) : hooks_(std::move(hooks)) {
    svr_sock_ = 0;  // Without a listener it believes that it is shutting down, and sends no body.
    const Handler handler = [this](const httplib::Request& in, httplib::Response& out) { Handle(in, out); };
    Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler);
  }

  void Serve(Connection& connection) {
    Wire wire(connection);
    currentWire = &wire;
    // With these it would take forms apart and compress replies on its own.
    const auto keepBodiesAsTheyAre = [](httplib::Request& request) {
      request.headers.erase("Content-Type");
      request.headers.erase("Accept-Encoding");
    };
    bool closed = false;
    // The flush comes before the wait for another request, and its failure ends the loop. An empty
    // `Head` tells `Wire::read` that a new request line begins.
    while (process_request(wire, false, closed, keepBodiesAsTheyAre) && connection.Flush() && !closed)
      wire.Head.clear();
    currentWire = nullptr;
  }

 private:
  void Handle(const httplib::Request& in, httplib::Response& out) {
    Connection& connection = currentWire->Link;
    Request request = ReadHead(currentWire->Head);
    request.Path = WithoutOrigin(in.path);
    request.Body = in.body;
    request.LocalAddress = currentWire->LocalAddress;
    Reply reply = hooks_.Answer(std::move(request));

    if (reply.Failure == Fault::StallBeforeHeaders) hooks_.Stall(connection);
    // `Cut` drops what is still buffered, so raw bytes are flushed first. Whatever the library
    // then writes fails on the shut socket, which ends the loop in `Serve`.
    if (reply.IsRaw && connection.Write(reply.Body)) connection.Flush();
    if (reply.IsRaw || reply.Failure == Fault::CutBeforeHeaders) return connection.Cut();

    out.status = reply.Status;
    out.headers = {reply.Headers.begin(), reply.Headers.end()};
    if (reply.SharedBody) reply.Repeat = 1;
    out.content_length_ = BodyOf(reply).size() * reply.Repeat;
    // `SendFrom` takes the offset modulo the body's size, so an empty body must not get there.
    if (out.content_length_ == 0) return;
    // The library calls this after `Handle` has returned, so the lambda owns the reply. The
    // connection lives until `Serve` ends.
    out.content_provider_ = [this, &connection, reply = std::move(reply)](size_t offset, size_t,
                                                                          httplib::DataSink& sink) {
      return SendFrom(offset, reply, connection, sink);
    };
  }

  static std::string_view BodyOf(const Reply& reply) { return reply.SharedBody ? *reply.SharedBody : reply.Body; }

  // Sends one piece per call, at most up to the end of the current repetition. A body of 10 bytes
  // sent 3 times with `CutMidBody` has its middle at 15: offset 0 sends 10 bytes, offset 10 sends
  // 5, and offset 15 returns false, which makes the library give up. The flush there lets the
  // client receive the first half before the cut or stall.
  bool SendFrom(std::size_t offset, const Reply& reply, Connection& connection, httplib::DataSink& sink) {
    const std::string_view body = BodyOf(reply);
    std::string_view piece = body.substr(offset % body.size());
    if (reply.Failure == Fault::StallMidBody || reply.Failure == Fault::CutMidBody) {
      const std::size_t middle = body.size() * reply.Repeat / 2;
      if (offset < middle) piece = piece.substr(0, middle - offset);
      if (offset == middle) {
        if (!connection.Flush() || reply.Failure == Fault::CutMidBody) return false;
        hooks_.Stall(connection);
      }
    }
    return sink.write(piece.data(), piece.size());
  }

  Hooks hooks_;
};

Protocol::Protocol(Hooks hooks) : engine_(std::make_unique<Engine>(std::move(hooks))) {}
// Defined here because `unique_ptr` needs the complete `Engine` to delete it.
Protocol::~Protocol() = default;

void Protocol::Serve(Connection& connection) { engine_->Serve(connection); }

Request Protocol::GrantTunnel(Connection& connection) {
  Wire wire(connection);
  // Stops right at the blank line, or when the client leaves early.
  for (char next = 0; !wire.Head.ends_with(kHeadEnd) && wire.read(&next, 1) == 1;) {
  }
  connection.Write("HTTP/1.1 200 Connection established\r\n\r\n");
  // The client starts its TLS handshake only after this answer, so leaving it in the buffer would
  // make both sides wait.
  connection.Flush();
  return ReadHead(wire.Head);
}

}  // namespace Orvalis::sandbox
