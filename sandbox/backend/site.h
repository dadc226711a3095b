#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "orvalis/base/time/clock.h"
#include "sandbox/backend/sessions.h"
#include "sandbox/server/server.h"

namespace Orvalis::sandbox {

struct Call;

/// Whether a route answers 401 to a request without a valid bearer token.
enum class Access { Anyone, SignedIn };

/// What the backend's services stand on: the server, its routes, the sessions, the clock and one lock for all state.
/// Every answer carries an "x-trace-id".
class Site {
 public:
  /// Runs under the lock, and may throw a `Refusal`.
  using Handler = std::function<Reply(const Call&)>;

  /// `clock` must outlive the site.
  Site(const Identity& certificate, const Clock& clock);

  /// Another method on the same path is answered 405.
  void On(const std::string& method, const std::string& path, Access access, Handler handler);

  /// For a service's members that are called from outside. It may be taken again by its holder.
  [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(mutex_); }

  /// Ends the server, so that the services can go.
  void Close() { server_.reset(); }

  sandbox::Server& Server() { return *server_; }
  sandbox::Sessions& Sessions() { return sessions_; }
  DateTimeOffset Now() const { return {clock_.UtcNow(), TimeSpan()}; }

  /// A GUID's text that this site has not given out before.
  std::string NewId();

 private:
  struct Route {
    sandbox::Access Access;
    Handler Handle;
  };

  Reply Answer(const Request& request);
  Call Admit(const Request& request, Access access) const;

  const Clock& clock_;
  sandbox::Sessions sessions_{clock_};

  mutable std::recursive_mutex mutex_;  // Guards what follows, and the state of every service.
  std::map<std::string, Route> routes_;
  std::uint64_t lastId_ = 0;
  std::uint64_t lastTrace_ = 0;

  std::optional<sandbox::Server> server_;
};

}  // namespace Orvalis::sandbox
