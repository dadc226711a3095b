/*
 * Reads the whole reply as one JSON array, which a failure names as "List<...>" around the model's
 * type name.
 */
#include "orvalis/service_clients/startup/announcement_client.h"

namespace Orvalis::Announcement::V1 {

Task<std::vector<AnnouncementOpenAPIModel>> AnnouncementClient::AnnouncementsAsync(std::stop_token stop) {
  return Get<std::vector<AnnouncementOpenAPIModel>>("/Announcement/Announcements", stop);
}

}  // namespace Orvalis::Announcement::V1
