/*
 * Holds the records that the mail calls send and receive, each with a `kFields` table that ties
 * its members to JSON keys. A mail list nests from `GetMailsResponse` through `ApiMailResponse`
 * and `ApiMailBoxResponse` down to the attachments, and the inner types are declared first because
 * the outer ones hold them by value. In the tables, members that can be absent are marked
 * `Optional`, and plain values `NoNull`.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/text/guid.h"
#include "orvalis/base/text/ordered_map.h"
#include "orvalis/base/time/date_time.h"

namespace Orvalis::MailService::V1 {

/// How many of the mails an operation could be applied to: all, some or none.
ORVALIS_ENUM(MailErrCode, std::int32_t, Ok = 0, PartialOk = 1, Failed = 2);

/// When the service may remove a mail by itself.
ORVALIS_ENUM(MailTag, std::int32_t, DeleteWhenNotMatchFilterOrExpired = 0, DeleteWhenExpired = 1, DeleteNever = 2);

struct ORVALIS_API AttachmentProperties {
  std::optional<std::string> Id{};
  std::optional<std::string> Value{};

  // The table must stand below the members it names, since a static member's initialiser sees only
  // what is declared above it.
  static constexpr auto kFields = std::tuple{json::Field("id", &AttachmentProperties::Id).Optional(),
                                             json::Field("value", &AttachmentProperties::Value).Optional()};
};

// One item of a mail with its amount; `Properties` adds any number of id and value pairs.
struct ORVALIS_API Attachment {
  std::optional<std::string> Id{};
  std::int64_t Count = 0;
  std::optional<std::vector<AttachmentProperties>> Properties{};
  std::optional<std::string> Extra{};
  std::optional<std::string> MinVersion{};

  // The keys are written out apart from the member names, so renaming a member leaves the JSON as
  // it is, while changing a key string breaks the exchange with the service.
  static constexpr auto kFields =
      std::tuple{json::Field("id", &Attachment::Id).Optional(), json::Field("count", &Attachment::Count).NoNull(),
                 json::Field("properties", &Attachment::Properties).Optional(),
                 json::Field("extra", &Attachment::Extra).Optional(),
                 json::Field("minVersion", &Attachment::MinVersion).Optional()};
};

/// The content of one mail.
struct ORVALIS_API ApiMailBoxResponse {
  /// What the operations name a mail by.
  Guid MailBoxId{};
  // An absent text and an empty one are different values here, so check for presence before
  // reading.
  std::optional<std::string> Title{};
  std::optional<std::string> Content{};
  std::optional<std::string> Sender{};
  DateTimeOffset SendTime{};
  // May be absent as well as empty; test it before looping.
  std::optional<std::vector<Attachment>> Attachments{};
  // Absent when the mail came without an expiry time.
  std::optional<DateTimeOffset> ExpiredAt{};
  std::optional<std::vector<std::string>> Code{};
  std::optional<std::vector<std::string>> CustomFields{};

  static constexpr auto kFields = std::tuple{json::Field("mailBoxId", &ApiMailBoxResponse::MailBoxId).NoNull(),
                                             json::Field("title", &ApiMailBoxResponse::Title).Optional(),
                                             json::Field("content", &ApiMailBoxResponse::Content).Optional(),
                                             json::Field("sender", &ApiMailBoxResponse::Sender).Optional(),
                                             json::Field("sendTime", &ApiMailBoxResponse::SendTime).NoNull(),
                                             json::Field("attachments", &ApiMailBoxResponse::Attachments).Optional(),
                                             json::Field("expiredAt", &ApiMailBoxResponse::ExpiredAt).Optional(),
                                             json::Field("code", &ApiMailBoxResponse::Code).Optional(),
                                             json::Field("customFields", &ApiMailBoxResponse::CustomFields).Optional()};
};

/// One mail as the player holds it.
struct ORVALIS_API ApiMailResponse {
  // Can be absent, and with it the `MailBoxId` that the operations need, so check it before acting
  // on the mail.
  std::optional<ApiMailBoxResponse> MailBox{};
  // Kept apart from `IsAccepted`, as reading and accepting are separate calls; the record can hold
  // one without the other.
  bool IsRead = false;
  bool IsAccepted = false;
  MailTag Tag = MailTag::DeleteWhenNotMatchFilterOrExpired;

  static constexpr auto kFields = std::tuple{json::Field("mailBox", &ApiMailResponse::MailBox).Optional(),
                                             json::Field("isRead", &ApiMailResponse::IsRead).NoNull(),
                                             json::Field("isAccepted", &ApiMailResponse::IsAccepted).NoNull(),
                                             json::Field("tag", &ApiMailResponse::Tag).NoNull()};
};

/// What became of one mail whose tag was to change.
struct ORVALIS_API ApiMailUpdateResult {
  // Nothing else in this record names the mail, so an absent value leaves only the error to go by.
  std::optional<ApiMailResponse> Mail{};
  // A plain number, not a `MailErrCode`, so it is not bound to that type's three values.
  std::int32_t ErrorCode = 0;
  std::optional<std::string> ErrorMessage{};

  static constexpr auto kFields =
      std::tuple{json::Field("mail", &ApiMailUpdateResult::Mail).Optional(),
                 json::Field("errorCode", &ApiMailUpdateResult::ErrorCode).NoNull(),
                 json::Field("errorMessage", &ApiMailUpdateResult::ErrorMessage).Optional()};
};

struct ORVALIS_API GetMailsRequest {
  // Left out of the request when absent; an empty map still counts as present.
  std::optional<OrderedMap<std::string, std::string>> CustomArgs{};

  static constexpr auto kFields = std::tuple{json::Field("customArgs", &GetMailsRequest::CustomArgs).Optional()};
};

struct ORVALIS_API GetMailsResponse {
  // Absent and empty are distinct, so a caller must handle both as having no mails to show.
  std::optional<std::vector<ApiMailResponse>> Mails{};

  static constexpr auto kFields = std::tuple{json::Field("mails", &GetMailsResponse::Mails).Optional()};
};

/// The mails that a request is about.
struct ORVALIS_API MailSelection {
  // Holds `MailBoxId` values. An absent list drops the key from the request, which is not the same
  // as sending an empty list.
  std::optional<std::vector<Guid>> MailBoxIds{};

  static constexpr auto kFields = std::tuple{json::Field("mailBoxIds", &MailSelection::MailBoxIds).Optional()};
};

using ReadMailsRequest = MailSelection;
using AcceptAttachmentsRequest = MailSelection;
using DeleteMailsRequest = MailSelection;
using UnTagMailsRequest = MailSelection;

// Repeats the id list instead of deriving from `MailSelection`, because a `kFields` declared here
// would hide the base's and must name both keys itself.
struct ORVALIS_API TagMailsRequest {
  std::optional<std::vector<Guid>> MailBoxIds{};
  // Set this on purpose: a record built without a tag asks for the value 0, not for the mail to be
  // kept.
  MailTag Tag = MailTag::DeleteWhenNotMatchFilterOrExpired;

  static constexpr auto kFields = std::tuple{json::Field("mailBoxIds", &TagMailsRequest::MailBoxIds).Optional(),
                                             json::Field("tag", &TagMailsRequest::Tag).NoNull()};
};

/// The outcome of reading, accepting or deleting mails.
struct ORVALIS_API BatchOutcome {
  // For three mails of which one could not be handled, this is `PartialOk` and `FailedMailBoxIds`
  // is the place for that one's id. The call itself does not throw for it, so callers must look
  // here.
  MailErrCode ErrCode = MailErrCode::Ok;
  std::optional<std::vector<Guid>> FailedMailBoxIds{};

  static constexpr auto kFields =
      std::tuple{json::Field("errCode", &BatchOutcome::ErrCode).NoNull(),
                 json::Field("failedMailBoxIds", &BatchOutcome::FailedMailBoxIds).Optional()};
};

/// The outcome of setting or removing a tag.
struct ORVALIS_API TaggingOutcome {
  MailErrCode ErrCode = MailErrCode::Ok;
  // Gives the mail and its error one by one, where `BatchOutcome` has only the ids that failed.
  std::optional<std::vector<ApiMailUpdateResult>> UpdateResults{};

  static constexpr auto kFields = std::tuple{json::Field("errCode", &TaggingOutcome::ErrCode).NoNull(),
                                             json::Field("updateResults", &TaggingOutcome::UpdateResults).Optional()};
};

// Types rather than aliases, since a reply that cannot be read is reported under its own name.
struct ORVALIS_API ReadMailsResponse : BatchOutcome {};
// The empty types inherit members and `kFields`, so they read the same JSON as their base.
struct ORVALIS_API AcceptAttachmentsResponse : BatchOutcome {};
struct ORVALIS_API DeleteMailsResponse : BatchOutcome {};
// Code written for a `TaggingOutcome` reference takes this reply and the one for untagging alike.
struct ORVALIS_API TagMailsResponse : TaggingOutcome {};
struct ORVALIS_API UnTagMailsResponse : TaggingOutcome {};

}  // namespace Orvalis::MailService::V1
