#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/text/guid.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/service_clients/pipeline/service_client.h"

namespace Orvalis::Announcement::V1 {

/// How a payload is to be read. The backend may send other numbers.
ORVALIS_ENUM(AnnouncementMultiLangKind, std::int32_t, Text = 0, Link = 1, Html = 2, HtmlPage = 3);

struct ORVALIS_API AnnouncementOpenAPIModel {
  Guid Id{};
  std::int32_t AnnouncementKind = 0;
  DateTimeOffset AvailableSince{};
  /// Absent for no end.
  std::optional<DateTimeOffset> AvailableUntil{};
  std::optional<std::string> MinimumGameVersion{};
  V1::AnnouncementMultiLangKind AnnouncementMultiLangKind = V1::AnnouncementMultiLangKind::Text;
  std::optional<std::string> Title{};
  std::optional<std::string> Payload{};

  static constexpr auto kFields = std::tuple{
      json::Field("id", &AnnouncementOpenAPIModel::Id).NoNull(),
      json::Field("announcementKind", &AnnouncementOpenAPIModel::AnnouncementKind).NoNull(),
      json::Field("availableSince", &AnnouncementOpenAPIModel::AvailableSince).NoNull(),
      json::Field("availableUntil", &AnnouncementOpenAPIModel::AvailableUntil).Optional(),
      json::Field("minimumGameVersion", &AnnouncementOpenAPIModel::MinimumGameVersion).Optional(),
      json::Field("announcementMultiLangKind", &AnnouncementOpenAPIModel::AnnouncementMultiLangKind).NoNull(),
      json::Field("title", &AnnouncementOpenAPIModel::Title).Optional(),
      json::Field("payload", &AnnouncementOpenAPIModel::Payload).Optional()};
};

/// Fetches what the backend publishes for the game.
class ORVALIS_API AnnouncementClient : public Services::ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  /// All of them, also those whose time has passed or not yet come.
  virtual Task<std::vector<AnnouncementOpenAPIModel>> AnnouncementsAsync(std::stop_token stop = {});
};

}  // namespace Orvalis::Announcement::V1
