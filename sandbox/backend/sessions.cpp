#include "sandbox/backend/sessions.h"

#include <fmt/core.h>

#include <sstream>
#include <utility>

#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/crypto/random.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/text/encoding.h"

namespace Orvalis::sandbox {

namespace {

std::mutex watchMutex;
std::function<void(const std::string&)> tokenWatcher;  // Guarded by watchMutex.

}  // namespace

std::string NewToken() {
  std::string token = text::ToHex(crypto::RandomBytes(16));
  const std::scoped_lock lock(watchMutex);
  if (tokenWatcher) tokenWatcher(token);
  return token;
}

void WatchTokens(std::function<void(const std::string&)> watcher) {
  const std::scoped_lock lock(watchMutex);
  tokenWatcher = std::move(watcher);
}

std::string Fingerprint(const std::string& secret) {
  return text::ToHex(crypto::Digest(crypto::DigestAlgorithm::Sha256, AsBytes(secret)));
}

void Sessions::KeepIn(std::filesystem::path file) {
  const std::scoped_lock lock(mutex_);
  std::istringstream lines(io::ReadTextFileIfExists(file).value_or(""));
  std::string fingerprint;
  for (Session session; lines >> fingerprint >> session.Uid >> session.Expiry;) byFingerprint_[fingerprint] = session;
  file_ = std::move(file);
}

std::string Sessions::Open(std::int64_t uid) {
  const std::scoped_lock lock(mutex_);
  const std::string token = NewToken();
  byFingerprint_[Fingerprint(token)] = {uid, (Now() + kLifetime).ToUnixTimeSeconds()};
  Save();
  return token;
}

void Sessions::Close(const std::string& token) {
  const std::scoped_lock lock(mutex_);
  byFingerprint_.erase(Fingerprint(token));
  Save();
}

void Sessions::CloseAllOf(std::int64_t uid) {
  const std::scoped_lock lock(mutex_);
  std::erase_if(byFingerprint_, [&](const auto& entry) { return entry.second.Uid == uid; });
  Save();
}

std::optional<std::int64_t> Sessions::UidOf(const std::string& token) const {
  const Session session = Find(token);
  return Now().ToUnixTimeSeconds() < session.Expiry ? std::optional(session.Uid) : std::nullopt;
}

std::int64_t Sessions::ExpiryOf(const std::string& token) const { return Find(token).Expiry; }

Sessions::Session Sessions::Find(const std::string& token) const {
  const std::scoped_lock lock(mutex_);
  const auto entry = byFingerprint_.find(Fingerprint(token));
  return entry == byFingerprint_.end() ? Session() : entry->second;
}

void Sessions::Save() const {
  if (file_.empty()) return;
  std::string lines;
  for (const auto& [fingerprint, session] : byFingerprint_) {
    lines += fmt::format("{} {} {}\n", fingerprint, session.Uid, session.Expiry);
  }
  io::ReplaceFile(file_, lines, io::FileAccess::OwnerOnly);
}

}  // namespace Orvalis::sandbox
