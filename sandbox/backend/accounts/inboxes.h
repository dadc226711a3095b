#pragma once

#include <functional>
#include <map>
#include <string>

#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// The players' phones and mailboxes. Each message is printed on standard output, never to the game's console:
///
///     [SMS to 13800138000] Your verification code is 482913. It is valid for 10 minutes.
class Inboxes {
 public:
  static constexpr TimeSpan kCodeLifetime = TimeSpan::FromMinutes(10);
  static constexpr TimeSpan kLinkLifetime = TimeSpan::FromHours(1);

  explicit Inboxes(Site& site) : site_(site) {}

  // What a player does. An address is a phone number or an e-mail address.

  /// The latest code sent there, even if it no longer counts. Throws `std::out_of_range` if there is none.
  std::string Code(const std::string& address) const;
  /// Follows the link in the latest mail. False if there is none, or it is used or too old.
  bool FollowLink(const std::string& address);
  /// From now on each link is followed as it arrives, for a person at the sample who has no such mailbox.
  void FollowLinksAtOnce();

  // What the services do. A new code or link voids the one before.

  void SendCode(const std::string& address);
  bool IsValidCode(const std::string& address, const std::string& code) const;
  /// The same check, after which a valid code no longer is.
  bool UseCode(const std::string& address, const std::string& code);
  /// `purpose` completes "Follow this link to ...". `action` runs under the site's lock.
  void SendLink(const std::string& address, const std::string& purpose, std::function<void()> action);

 private:
  struct SentCode {
    std::string Digits;
    DateTimeOffset Expires;
  };
  struct SentLink {
    std::function<void()> Action;
    DateTimeOffset Expires;
  };

  Site& site_;
  std::map<std::string, SentCode> codes_;
  std::map<std::string, SentLink> links_;
  bool followsAtOnce_ = false;
};

}  // namespace Orvalis::sandbox
