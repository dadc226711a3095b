#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/server/authority.h"
#include "sandbox/server/messages.h"

namespace Orvalis::sandbox {

/// An HTTP or HTTPS server on a free port of 127.0.0.1. It listens from construction, may be used from any thread,
/// and ends at once, whatever is stalled. It also acts as a proxy for itself, CONNECT included.
///
///   Server server(authority.Issue({"api.example.test"}));
///   server.On("/time", Reply::Json(R"({"now":1})"));
///   server.Once("/time", Reply{500});
class Server {
 public:
  /// Runs on the connection's thread, side by side with other handlers. Whatever it throws becomes a 500.
  using Handler = std::function<Reply(const Request&)>;

  Server();
  explicit Server(const Identity& certificate);
  ~Server();

  std::uint16_t Port() const;
  /// "http://127.0.0.1:<port>", or https, followed by `path`.
  std::string Url(const std::string& path = "") const;
  /// Listens on the same port of another loopback address, such as "127.0.0.2".
  void AlsoListenOn(const std::string& address);

  /// Answers `path`, whatever the method. A final "*" matches any rest. The latest matching route wins; with none, 404.
  void On(std::string path, Handler handler);
  void On(std::string path, Reply reply);
  /// Answers the next request for `path` ahead of its route. Several are used up in the order given.
  void Once(std::string path, Reply reply);
  /// Lets the next request for `path` take its route, and makes the reply go wrong.
  void Once(std::string path, Fault fault);
  /// Lets every stalled reply go on, those to requests that were just recorded included.
  void Release();
  /// From now on makes about `share` of all replies go wrong at random: a 500, 502 or 503 in their place, a stall of up
  /// to `longestStall` (or until `Release`) before the headers or in mid-body, a cut at either place, or a few bytes of
  /// the body changed. What befalls the nth request for a path depends on `seed`, the path and n alone, so a run that
  /// asks the same in the same order meets the same faults.
  void Disturb(std::uint64_t seed, double share, std::chrono::milliseconds longestStall);

  /// The requests so far for `path` (as in `On`), oldest first. Each is recorded before it is answered.
  std::vector<Request> Requests(const std::string& path = "*") const;
  /// The latest of them. Throws if there is none.
  Request LastRequest(const std::string& path = "*") const;
  /// For long runs and benchmarks, where the record would only grow.
  void StopRecording();

  /// How many connections were accepted, and how many TLS handshakes succeeded.
  int Connections() const;
  int Handshakes() const;

  /// Blocks until `count` requests for `path` are recorded. False if that takes 30 s of real time.
  [[nodiscard]] bool WaitForRequests(std::size_t count, const std::string& path = "*") const;
  /// Blocks until every connection is closed. False if that takes 30 s of real time.
  [[nodiscard]] bool WaitUntilDisconnected() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Orvalis::sandbox
