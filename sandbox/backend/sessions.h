#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Orvalis::sandbox {

/// A new text that cannot be guessed.
std::string NewToken();

/// Who is signed in, by bearer token. Safe from any thread.
class Sessions {
 public:
  /// Yields the token of a new session. The player's other sessions stay.
  std::string Open(std::int64_t uid);
  void Close(const std::string& token);
  void CloseAllOf(std::int64_t uid);

  std::optional<std::int64_t> UidOf(const std::string& token) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::int64_t> uids_;
};

}  // namespace Orvalis::sandbox
