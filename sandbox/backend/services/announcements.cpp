#include "sandbox/backend/services/announcements.h"

#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {

AnnouncementService::AnnouncementService(Site& site) : site_(site) {
  site.On("GET", "/Announcement/Announcements", Access::Anyone, [this](const Call& call) {
    const bool takesGzip = call.Http.Header("Accept-Encoding").value_or("").find("gzip") != std::string::npos;
    return takesGzip ? List().Gzipped() : List();
  });
}

void AnnouncementService::Publish(Notice notice) {
  const auto lock = site_.Lock();
  published_.emplace_back(site_.NewId(), std::move(notice));
}

Reply AnnouncementService::List() const {
  boost::json::array list;
  for (const auto& [id, notice] : published_) {
    boost::json::object entry{{"id", id},
                              {"announcementKind", notice.Kind},
                              {"availableSince", notice.Since.ToIsoString()},
                              {"availableUntil", nullptr},
                              {"announcementMultiLangKind", notice.Format},
                              {"title", notice.Title},
                              {"payload", notice.Payload}};
    if (notice.Until) entry["availableUntil"] = notice.Until->ToIsoString();
    list.push_back(std::move(entry));
  }
  return Ok(list);
}

}  // namespace Orvalis::sandbox
