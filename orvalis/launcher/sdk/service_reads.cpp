// What the launcher and the game read through the service entry.

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "orvalis/launcher/sdk/orvalis_service.h"

namespace Generated::OrvalisSdkClient {
namespace {

using namespace Orvalis;
using Announcement::V1::AnnouncementMultiLangKind;
using Announcement::V1::AnnouncementOpenAPIModel;
using Sections = std::map<std::string, std::map<std::string, std::string>>;

std::string HotFixUrlOf(const Sections& sections) {
  const auto hotfix = sections.find("Hotfix");
  if (hotfix == sections.end()) return "";
  const auto cdn = hotfix->second.find("cdn");
  return cdn == hotfix->second.end() ? "" : cdn->second;
}

Task<std::string> ReadHotFixUrl(std::shared_ptr<OrvalisService::ServiceCore> core) {
  const auto configuration = co_await core->FetchServerDynamicConfig<Sections>();
  co_return configuration.IsOk() ? HotFixUrlOf(configuration.Unwrap()) : "";
}

/// An `Html` payload carries its rich text among other forms of it.
std::string RichTextOf(const std::string& payload) {
  const auto forms = json::Read<std::map<std::string, std::string>>(payload);
  if (forms) {
    if (const auto richText = forms->find("meshPro"); richText != forms->end()) return richText->second;
  }
  throw FormatError("An HTML announcement has no \"meshPro\" text.");
}

AnnouncementData ToData(const AnnouncementOpenAPIModel& announcement) {
  const std::string payload = announcement.Payload.value_or("");
  const bool isHtml = announcement.AnnouncementMultiLangKind == AnnouncementMultiLangKind::Html;
  return {.AnnouncementKind = announcement.AnnouncementKind,
          .AnnouncementMultiLangKind = announcement.AnnouncementMultiLangKind,
          .Title = announcement.Title.value_or(""),
          .Payload = isHtml ? RichTextOf(payload) : payload};
}

Task<OrvalisService::Announcements> ReadAnnouncements(std::shared_ptr<OrvalisService::ServiceCore> core) {
  const DateTimeOffset serverTime = co_await core->GetUtcDateTimeFromRemoteServer();
  const auto available = co_await core->FetchAnnouncements(serverTime);
  OrvalisService::Announcements announcements;
  if (!available.IsOk()) co_return announcements;
  for (const AnnouncementOpenAPIModel& announcement : available.Unwrap()) {
    // After those of the same kind, so that they keep the server's order.
    const auto place =
        std::ranges::upper_bound(announcements, announcement.AnnouncementKind, {}, &AnnouncementData::AnnouncementKind);
    announcements.insert(place, ToData(announcement));
  }
  co_return announcements;
}

}  // namespace

Task<std::string> OrvalisService::FetchHotFixURL() const { return ReadHotFixUrl(core_); }

Task<OrvalisService::Announcements> OrvalisService::FetchAnnouncements() const { return ReadAnnouncements(core_); }

}  // namespace Generated::OrvalisSdkClient
