#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// Keeps a mailbox for each player. Attachments can be accepted once.
class MailboxService {
 public:
  struct Letter {
    std::string Title;
    std::string Content;
    std::string Sender = "System";
    /// How many of each item.
    std::map<std::string, std::int64_t> Attachments{};
    std::optional<DateTimeOffset> ExpiresAt{};
  };

  /// A letter in a mailbox.
  struct Held {
    std::string Id;
    MailboxService::Letter Letter;
    DateTimeOffset SentAt;
    bool IsRead = false;
    bool IsAccepted = false;
    std::int64_t Tag = 0;
  };

  explicit MailboxService(Site& site);

  /// Yields the mail's id.
  std::string Deliver(std::int64_t uid, Letter letter);

 private:
  Site& site_;
  std::map<std::int64_t, std::vector<Held>> mailboxes_;
};

}  // namespace Orvalis::sandbox
