#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "orvalis/base/time/clock.h"

namespace Orvalis::sandbox {

/// A new text that cannot be guessed.
std::string NewToken();

/// Tells `watcher` of every token that `NewToken` makes from now on, on the thread that makes it, so that a run can
/// look for them where they must not stand. Only one watches at a time.
void WatchTokens(std::function<void(const std::string&)> watcher);

/// A text that stands for a secret and does not give it away.
std::string Fingerprint(const std::string& secret);

/// Who is signed in, by bearer token. Safe from any thread.
class Sessions {
 public:
  static constexpr TimeSpan kLifetime = TimeSpan::FromDays(90);

  /// `clock` must outlive the sessions.
  explicit Sessions(const Clock& clock) : clock_(clock) {}

  /// Takes over the sessions in `file`, if it exists, and writes every change there. The file holds no token.
  void KeepIn(std::filesystem::path file);

  /// Yields the token of a new session. The player's other sessions stay.
  std::string Open(std::int64_t uid);
  void Close(const std::string& token);
  void CloseAllOf(std::int64_t uid);

  std::optional<std::int64_t> UidOf(const std::string& token) const;
  /// In Unix seconds; 0 for a token that names no session.
  std::int64_t ExpiryOf(const std::string& token) const;

 private:
  struct Session {
    std::int64_t Uid = 0;
    std::int64_t Expiry = 0;
  };

  DateTimeOffset Now() const { return {clock_.UtcNow(), TimeSpan()}; }
  Session Find(const std::string& token) const;
  void Save() const;

  const Clock& clock_;

  mutable std::mutex mutex_;  // Guards what follows.
  std::filesystem::path file_;
  std::map<std::string, Session> byFingerprint_;
};

}  // namespace Orvalis::sandbox
