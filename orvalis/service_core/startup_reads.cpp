// What the game reads before anyone has signed in.

#include <cstdint>
#include <utility>
#include <vector>

#include "orvalis/base/text/number.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/service_core/internal/reply_stream.h"
#include "orvalis/service_core/service_core.h"

namespace Orvalis::Services::Core {
namespace {

using Announcement::V1::AnnouncementOpenAPIModel;
using detail::ReplyTo;
using ServerTime::V1::UtcNowResponse;

// Turns a failed request into an ordinary value, so that a subscriber gets an Err outcome instead
// of the stream's error. Outcome's error enum must have both UnknownError and InternalError.
template <class Outcome>
Observable<Outcome> FailedRequest(const std::exception_ptr& error) {
  using Kind = decltype(Outcome::ErrorType::Error);
  // A cancelled request is told apart by its kind alone: it carries no Exception, while any other
  // failure keeps its own.
  if (ErrorAs<CancelledError>(error)) {
    console::Error("Canceled");
    return Observable<Outcome>::Just(Outcome::Err({.Error = Kind::UnknownError}));
  }
  return Observable<Outcome>::Just(Outcome::Err({.Error = Kind::InternalError, .Exception = error}));
}

DateTimeOffset ReadTime(const UtcNowResponse& reply) {
  const auto milliseconds = text::ParseNumber<std::int64_t>(reply.Time.value_or(""));
  if (!milliseconds) throw FormatError("The server's time is not a number of milliseconds.");
  return DateTimeOffset::FromUnixTimeMilliseconds(*milliseconds);
}

// Catches a malformed time before FailedRequest can see it, so that it is reported as UnknownError
// and not as InternalError. The exception stays attached.
GetUtcDateTimeResult TryReadTime(const UtcNowResponse& reply) {
  try {
    return GetUtcDateTimeResult::Ok(ReadTime(reply));
  } catch (const Error&) {
    return GetUtcDateTimeResult::Err(
        {.Error = GetUtcDateTimeErrorKind::UnknownError, .Exception = std::current_exception()});
  }
}

// Both ends are inclusive: with a span from 10:00 to 12:00, 12:00 still passes and 12:01 does not.
// Without AvailableUntil, time is compared with itself, so the announcement never ends.
bool IsAvailableAt(DateTimeOffset time, const AnnouncementOpenAPIModel& announcement) {
  return announcement.AvailableSince <= time && time <= announcement.AvailableUntil.value_or(time);
}

// Takes the client by value because the coroutine's frame must keep it alive across each co_await.
Task<DistroSetting> FetchDistroSetting(std::shared_ptr<http::Client> client) {
  try {
    http::Response reply = co_await client->Send(http::Request::Post("Distro/Setting", "text/plain; charset=utf-8"));
    const std::string status = http::StatusName(reply.Status());
    // A 200 whose body yields no setting throws into the catch below, so the log can show
    // "completed" and then a warning.
    if (reply.Status() == 200) {
      console::Info("SyncDistroSetting completed: " + status);
      if (auto setting = json::Read<DistroSetting>(co_await reply.ReadText())) co_return *std::move(setting);
      throw FormatError("The reply holds no distribution setting.");
    }
    console::Warning("SyncDistroSetting failed: " + status);
  } catch (...) {
    console::Warning(Describe(std::current_exception()));
  }
  // Each failure ends here with a default setting; a caller cannot tell it from a fetched one by
  // the result.
  co_return DistroSetting();
}

}  // namespace

Observable<DateTimeOffset> OrvalisServiceCore::GetUtcDateTimeFromRemoteServer() const {
  // A time that does not parse leaves ReadTime as an exception, and no Catch follows to make it a
  // value, unlike in V2.
  return ReplyTo([client = GetTimeClient()] { return client->UtcNowAsync(); }).Map(ReadTime);
}

Observable<GetUtcDateTimeResult> OrvalisServiceCore::GetUtcDateTimeFromRemoteServerV2() const {
  return ReplyTo([client = GetTimeClient()] { return client->UtcNowAsync(); })
      .Map(TryReadTime)
      .Catch(FailedRequest<GetUtcDateTimeResult>);
}

Observable<FetchAnnouncementsResult> OrvalisServiceCore::FetchAnnouncements(DateTimeOffset serverTime) const {
  // Runs when the reply arrives, after this method has returned, so serverTime must be captured by
  // value. The announcements that stay keep their order.
  const auto keepAvailable = [serverTime](std::vector<AnnouncementOpenAPIModel> announcements) {
    std::erase_if(announcements, [&](const auto& announcement) { return !IsAvailableAt(serverTime, announcement); });
    return FetchAnnouncementsResult::Ok(std::move(announcements));
  };
  return ReplyTo([client = GetAnnouncementClient()] { return client->AnnouncementsAsync(); })
      .Map(keepAvailable)
      .Catch(FailedRequest<FetchAnnouncementsResult>);
}

Observable<std::string> OrvalisServiceCore::FetchConfigurationText() const {
  return ReplyTo([client = GetConfiguratorClient()] { return client->ConfigurationsGetAsync(); })
      .Map([](Configurator::V1::ConfigurationInfo reply) {
        // Only an absent field is an error here; a present but empty text is passed on.
        if (!reply.Configurations) throw FormatError("The reply holds no configurations.");
        return *std::move(reply.Configurations);
      });
}

Failure<FetchConfigurationsErrorKind> OrvalisServiceCore::ConfigurationFailure(const std::exception_ptr& error) {
  using enum FetchConfigurationsErrorKind;
  return {.Error = ErrorAs<json::ShapeError>(error) ? JsonSerializationError : UnknownError, .Exception = error};
}

Task<DistroSetting> OrvalisServiceCore::SyncDistroSetting() const {
  // The coroutine is a free function given the client, so its frame holds no pointer to this
  // object.
  return FetchDistroSetting(client_.Client().AsHttpClient());
}

}  // namespace Orvalis::Services::Core
