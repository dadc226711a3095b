#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// Hands anyone all that was published, current or not, and gzipped for a client that takes it.
class AnnouncementService {
 public:
  struct Notice {
    std::string Title;
    std::string Payload;
    /// What the game sorts by.
    int Kind = 0;
    /// 0 text, 1 link, 2 HTML, 3 HTML page.
    int Format = 0;
    DateTimeOffset Since{};
    std::optional<DateTimeOffset> Until{};
  };

  explicit AnnouncementService(Site& site);

  void Publish(Notice notice);

 private:
  Reply List() const;

  Site& site_;
  std::vector<std::pair<std::string, Notice>> published_;  // Each with its id.
};

}  // namespace Orvalis::sandbox
