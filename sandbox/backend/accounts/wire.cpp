#include "sandbox/backend/accounts/wire.h"

#include <cstdint>

#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {
namespace {

/// Keeps player ids apart from account ids, so that mixing them up shows.
constexpr std::int64_t kPlayerIdOffset = 7'000'000;

boost::json::value TextOrNull(const std::string& text) {
  return text.empty() ? boost::json::value() : boost::json::value(text);
}

}  // namespace

bool IsPhoneNumber(std::string_view text) {
  return text.size() >= 7 && text.size() <= 15 && text.find_first_not_of("+0123456789") == std::string_view::npos;
}

bool IsEmailAddress(std::string_view text) {
  const std::size_t at = text.find('@');
  return at != 0 && text.find('.', at) != std::string_view::npos;
}

bool IsAcceptablePassword(std::string_view text) { return text.size() >= 6; }

boost::json::object ParseCredential(std::string_view text) {
  boost::json::error_code malformed;
  const boost::json::value credential = boost::json::parse(text, malformed);
  return credential.is_object() ? credential.get_object() : boost::json::object();
}

std::optional<ChannelUser> ChannelUserOf(const boost::json::object& credential) {
  const auto text = [&](const char* key) { return TextIn(credential, key); };
  if (!text("uid").empty()) return ChannelUser{text("uid"), text("email")};
  if (!text("ChannelUid").empty()) return ChannelUser{text("ChannelUid"), text("UserId")};
  if (!text("identityToken").empty()) return ChannelUser{Fingerprint(text("identityToken")).substr(0, 16)};
  return std::nullopt;
}

std::string ChannelKey(const std::string& kind) { return kind == "GooglePlay" ? "Google" : kind; }

void RefuseIfBanned(const Account& account, const Site& site) {
  const std::int64_t timeLeft = account.BannedUntil - site.Now().ToUnixTimeSeconds();
  if (timeLeft <= 0) return;
  Refusal refusal{login_error::kBanned,
                  "the player is banned",
                  {{"timeLeft", std::to_string(timeLeft)}, {"uid", std::to_string(account.Uid)}}};
  if (!account.BanReason.empty()) refusal.Details["reason"] = refusal.Details["localizedDetail"] = account.BanReason;
  throw refusal;
}

boost::json::object ProfileOf(const Account& account) {
  boost::json::object profile{{"id", std::to_string(account.Uid)},          {"createdAt", account.CreatedAt},
                              {"deactivatedAt", account.DeactivatedAt},     {"accountName", TextOrNull(account.Name)},
                              {"email", TextOrNull(account.Email)},         {"phone", TextOrNull(account.Phone)},
                              {"isEmailValidated", !account.Email.empty()}, {"appleGameCenter", nullptr}};
  for (const auto& [kind, user] : account.Channels) {
    if (kind == "Google") profile["googlePlay"] = boost::json::object{{"openId", user.Id}};
    if (kind == "Apple") profile["apple"] = boost::json::object{{"sub", user.Id}};
    if (kind == "ShangYou") profile["shangYou"] = boost::json::object{{"shangYouUid", user.Id}};
    if (kind == "BiliBili") profile["bilibili"] = {{"openId", user.Id}, {"username", user.Name}};
    if (kind == "AppleGameCenter") profile["appleGameCenter"] = {{"playerId", user.Id}, {"teamPlayId", "T:" + user.Id}};
  }
  return profile;
}

boost::json::object LoginReplyOf(const Account& account, const std::string& kind, const std::string& token,
                                 Site& site) {
  boost::json::object reply;
  reply["session"] = {
      {"uid", std::to_string(account.Uid)}, {"token", token}, {"expire", site.Sessions().ExpiryOf(token)}};
  reply["user"] = ProfileOf(account);
  reply["player"] = {{"id", std::to_string(account.Uid + kPlayerIdOffset)}, {"status", "Normal"}, {"betaAccess", true}};
  if (const auto channel = account.Channels.find(ChannelKey(kind)); channel != account.Channels.end()) {
    const ChannelUser& user = channel->second;
    reply["nativeUser"] = {{"type", kind}, {"id", user.Id}, {"name", user.Name}, {"extra", "confirmed:" + user.Id}};
  }
  return reply;
}

}  // namespace Orvalis::sandbox
