#include "sandbox/backend/sessions.h"

#include "orvalis/base/crypto/random.h"
#include "orvalis/base/text/encoding.h"

namespace Orvalis::sandbox {

std::string NewToken() { return text::ToHex(crypto::RandomBytes(16)); }

std::string Sessions::Open(std::int64_t uid) {
  const std::scoped_lock lock(mutex_);
  return uids_.emplace(NewToken(), uid).first->first;
}

void Sessions::Close(const std::string& token) {
  const std::scoped_lock lock(mutex_);
  uids_.erase(token);
}

void Sessions::CloseAllOf(std::int64_t uid) {
  const std::scoped_lock lock(mutex_);
  std::erase_if(uids_, [&](const auto& session) { return session.second == uid; });
}

std::optional<std::int64_t> Sessions::UidOf(const std::string& token) const {
  const std::scoped_lock lock(mutex_);
  const auto session = uids_.find(token);
  return session == uids_.end() ? std::nullopt : std::optional(session->second);
}

}  // namespace Orvalis::sandbox
