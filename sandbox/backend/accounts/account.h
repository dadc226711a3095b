#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Orvalis::sandbox {

/// Who a player is to a channel, or as a guest.
struct ChannelUser {
  std::string Id;
  std::string Name{};
};

/// An account as the backend keeps it. An empty text is a missing one, and times are Unix seconds.
struct Account {
  std::int64_t Uid = 0;
  std::int64_t CreatedAt = 0;
  std::string Name{};
  std::string Phone{};
  std::string Email{};
  std::string PasswordDigest{};
  /// By kind of login, as it is spelt on the wire: "Guest", "Google", "Steam".
  std::map<std::string, ChannelUser> Channels{};

  std::int64_t BannedUntil = 0;
  std::string BanReason{};
  /// When its deletion was asked for, or 0.
  std::int64_t DeactivatedAt = 0;

  void SetPassword(const std::string& password);
  bool HasPassword(const std::string& password) const;
};

}  // namespace Orvalis::sandbox
