#pragma once

#include <cstdint>
#include <string>

#include "orvalis/base/api.h"

namespace Orvalis::Announcement::V1 {
enum class ORVALIS_API AnnouncementMultiLangKind : std::int32_t;
}  // namespace Orvalis::Announcement::V1

namespace Generated::OrvalisSdkClient {

/// An announcement as the game shows it.
struct ORVALIS_API AnnouncementData {
  /// The server's own number, by which the list is sorted.
  std::int32_t AnnouncementKind = 0;
  /// Its values are in orvalis/service_clients/startup/announcement_client.h.
  Orvalis::Announcement::V1::AnnouncementMultiLangKind AnnouncementMultiLangKind{};
  std::string Title;
  /// For `Html`, the rich text that the payload carries; otherwise the payload as the server sent it.
  std::string Payload;

  bool operator==(const AnnouncementData&) const = default;
};

}  // namespace Generated::OrvalisSdkClient
