/*
 * Answers requests from registered routes, records them and lets callers wait for them. `State`
 * holds everything that the connection threads and the callers share, guarded by one mutex; edits
 * go through `Change`, which also wakes the waiting. A connection runs through `Serve`, with TLS
 * through `Secure` first, and then into `Protocol`, which calls back `Answer` for each request and
 * `Stall` where a reply is to hang.
 */
#include "sandbox/server/server.h"

#include <fmt/core.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <list>
#include <mutex>

#include "sandbox/server/connection.h"
#include "sandbox/server/disturbance.h"
#include "sandbox/server/listener.h"
#include "sandbox/server/protocol.h"

namespace Orvalis::sandbox {
namespace {

using namespace std::chrono_literals;

// How long the two waiting methods below wait before they return false.
constexpr auto kPatience = 30s;

bool Matches(std::string_view pattern, std::string_view path) {
  return pattern.ends_with('*') ? path.starts_with(pattern.substr(0, pattern.size() - 1)) : path == pattern;
}

struct Route {
  std::string Path;
  std::shared_ptr<const Server::Handler> Handler;  // Null in a one-off that only adds a fault.
  Fault Failure = Fault::None;
};

std::shared_ptr<const Server::Handler> Always(Reply reply) {
  // Each request gets a copy, so a fault put into one reply does not reach the next.
  return std::make_shared<Server::Handler>([reply = std::move(reply)](const Request&) { return reply; });
}

// How often `Release` had been called when this thread's request was recorded, and when a disturbance lets its stall
// end by itself.
thread_local int releasesAtRequest = 0;
thread_local std::chrono::steady_clock::time_point stallEnd;

}  // namespace

struct Server::State {
  // The body runs once all members exist, so the first connection finds them ready. This listener
  // stays at the front, where `Server::Port` looks for it.
  explicit State(TlsContext tls) : Tls(std::move(tls)) { Listen("127.0.0.1", 0); }

  void Listen(const std::string& address, std::uint16_t port) {
    Listeners.emplace_back(address, port, [this](Connection& connection) { Serve(connection); });
  }

  // `edit` must not lock `Mutex` or call `Change` again, as the mutex is not recursive.
  template <class Edit>
  void Change(Edit edit) {
    const std::lock_guard lock(Mutex);
    edit();
    Changed.notify_all();
  }

  void Serve(Connection& connection) {
    Change([&] { ++Accepted; });
    if (!Tls || Secure(connection)) Http.Serve(connection);
    // A failed handshake is counted here too, so `Closed` catches up with `Accepted` once all
    // connections have ended.
    Change([&] { ++Closed; });
  }

  bool Secure(Connection& connection) {
    if (connection.AsksForTunnel()) {
      const Request request = Protocol::GrantTunnel(connection);
      Change([&] { Record.push_back(request); });
    }
    if (!connection.Handshake(*Tls)) return false;
    Change([&] { ++Handshakes; });
    return true;
  }

  Reply Answer(const Request& request) {
    Route route;
    std::optional<std::mt19937_64> mishap;
    // One lock covers all of this, so two requests at once cannot take the same one-off.
    Change([&] {
      if (Recording) Record.push_back(request);
      // Read together with the recording, so that a caller who waits for the request and then
      // calls `Release` ends its stall even if that has yet to begin.
      releasesAtRequest = Releases;
      route = TakeRoute(request.Path);
      if (Disturbed) mishap = Disturbed->Next(request.Path);
    });
    Reply reply;
    try {
      // The handler runs without the lock, so it may take its time or call the server's own
      // methods.
      reply = route.Handler ? (*route.Handler)(request) : Reply{404};
      if (route.Failure != Fault::None) reply.Failure = route.Failure;
    } catch (const std::exception& error) {
      // The client sees only a status; whoever runs the sandbox is told why, as a full disk would not say.
      fmt::print(stderr, "sandbox: {} {} failed with status 500: {}\n", request.Method, request.Path, error.what());
      std::fflush(stderr);
      reply = Reply::Text(error.what(), 500);
    }
    // Set for every request, since a thread may serve several on one connection. Without a
    // disturbance no time limit ends the stall.
    stallEnd = std::chrono::steady_clock::time_point::max();
    if (mishap) stallEnd = std::chrono::steady_clock::now() + Disturbed->Spoil(*mishap, reply);
    return reply;
  }

  // Takes the oldest matching one-off and removes it, then looks through the routes from the
  // newest, so a later `On` overrides an earlier one. A one-off that has only a fault borrows the
  // route's handler: after `On("/a", reply)` and `Once("/a", Fault::CutMidBody)`, the first
  // request gets the reply cut short and the second gets it whole. Call it with `Mutex` held.
  Route TakeRoute(const std::string& path) {
    const auto matches = [&](const Route& route) { return Matches(route.Path, path); };
    Route taken;
    if (const auto once = std::ranges::find_if(OneOffs, matches); once != OneOffs.end()) {
      taken = std::move(*once);
      OneOffs.erase(once);
    }
    const auto route = std::find_if(Routes.rbegin(), Routes.rend(), matches);
    if (!taken.Handler && route != Routes.rend()) taken.Handler = route->Handler;
    return taken;
  }

  void Stall(const Connection& connection) {
    std::unique_lock lock(Mutex);
    // Nothing notifies `Changed` when a client leaves, so the loop looks again every 2 ms. The
    // wait gives up the mutex, so other requests go on. A connection reset by its ending listener
    // counts as left too.
    while (Releases == releasesAtRequest && !connection.ClientLeft() && std::chrono::steady_clock::now() < stallEnd)
      Changed.wait_for(lock, 2ms);
  }

  const TlsContext Tls;
  Protocol Http{{.Answer = [this](const Request& request) { return Answer(request); },
                 .Stall = [this](Connection& connection) { Stall(connection); }}};

  std::mutex Mutex;
  std::condition_variable Changed;
  std::vector<Route> Routes;
  std::vector<Route> OneOffs;
  std::vector<Request> Record;
  std::optional<Disturbance> Disturbed;
  bool Recording = true;
  int Accepted = 0;
  int Closed = 0;
  int Handshakes = 0;
  int Releases = 0;

  std::list<Listener> Listeners;  // Last, since their threads use all of the above.
};

Server::Server() : state_(std::make_unique<State>(nullptr)) {}
Server::Server(const Identity& certificate) : state_(std::make_unique<State>(MakeTlsContext(certificate))) {}
Server::~Server() = default;

std::uint16_t Server::Port() const { return state_->Listeners.front().Port(); }

std::string Server::Url(const std::string& path) const {
  return (state_->Tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(Port()) + path;
}

void Server::AlsoListenOn(const std::string& address) {
  // `Port` takes no lock, so it can be called inside `Change`. The port that was free on loopback
  // must be free on `address` as well.
  state_->Change([&] { state_->Listen(address, Port()); });
}

// Connections have threads of their own, so `handler` may run on several at once.
void Server::On(std::string path, Handler handler) {
  state_->Change([&] { state_->Routes.push_back({std::move(path), std::make_shared<Handler>(std::move(handler))}); });
}

void Server::On(std::string path, Reply reply) {
  state_->Change([&] { state_->Routes.push_back({std::move(path), Always(std::move(reply))}); });
}

void Server::Once(std::string path, Reply reply) {
  state_->Change([&] { state_->OneOffs.push_back({std::move(path), Always(std::move(reply))}); });
}

void Server::Once(std::string path, Fault fault) {
  state_->Change([&] { state_->OneOffs.push_back({std::move(path), nullptr, fault}); });
}

void Server::Release() {
  state_->Change([&] { ++state_->Releases; });
}

void Server::Disturb(std::uint64_t seed, double share, std::chrono::milliseconds longestStall) {
  // A second call replaces the first and starts its counts per path again from zero.
  state_->Change([&] { state_->Disturbed.emplace(seed, share, longestStall); });
}

std::vector<Request> Server::Requests(const std::string& path) const {
  const std::lock_guard lock(state_->Mutex);
  std::vector<Request> found;
  std::ranges::copy_if(state_->Record, std::back_inserter(found),
                       [&](const Request& request) { return Matches(path, request.Path); });
  return found;
}

Request Server::LastRequest(const std::string& path) const {
  const std::vector<Request> found = Requests(path);
  // Throws if no recorded request matches.
  Require(!found.empty(), "find a request for " + path);
  return found.back();
}

void Server::StopRecording() {
  state_->Change([&] { state_->Recording = false; });
}

int Server::Connections() const {
  const std::lock_guard lock(state_->Mutex);
  return state_->Accepted;
}

int Server::Handshakes() const {
  const std::lock_guard lock(state_->Mutex);
  return state_->Handshakes;
}

bool Server::WaitForRequests(std::size_t count, const std::string& path) const {
  const auto matches = [&](const Request& request) { return Matches(path, request.Path); };
  std::unique_lock lock(state_->Mutex);
  return state_->Changed.wait_for(
      lock, kPatience, [&] { return std::cmp_greater_equal(std::ranges::count_if(state_->Record, matches), count); });
}

bool Server::WaitUntilDisconnected() const {
  std::unique_lock lock(state_->Mutex);
  // This holds at once if nobody has connected yet, as both counts are 0.
  return state_->Changed.wait_for(lock, kPatience, [&] { return state_->Closed == state_->Accepted; });
}

}  // namespace Orvalis::sandbox
