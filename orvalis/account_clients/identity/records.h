/*
 * Describes the JSON of the identity calls as plain structs. Each struct ends in kFields, a
 * compile-time tuple that ties JSON names to members and says how strictly they are read; a member
 * left out of the tuple is not part of the record's JSON. Requests hold their texts as optionals,
 * while the replies wrap a whole UserIdentity in one, so an identity is either complete or absent.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/json/value.h"
#include "orvalis/base/text/enum.h"

// The identity check by name and card number, and what is counted for a player. Names, numbers and birthdays are
// secrets: never log them.
namespace Orvalis::Idcheck::V1 {

// Fields of this type are marked ByName, so the identifiers are the wire text: a status travels as
// PASS, not as 1, and renaming a value breaks the exchange with the service. Because UNKNOWN is 0,
// a value-initialised status claims no result.
ORVALIS_ENUM(ValidateStatus, std::int32_t, UNKNOWN = 0, PASS = 1, REJECT = 2, PENDING = 3, PERMISSIVE = 4);

// Travels by name too, as SessionBegin or SessionEnd, so the mixed spelling of the values must
// stay.
ORVALIS_ENUM(EventType, std::int32_t, UNKNOWN = 0, SessionBegin = 1, SessionEnd = 2);

/// A reply that lacks any declared member of it is unreadable.
struct ORVALIS_API UserIdentity {
  std::string Name{};
  std::string Gender{};
  std::int64_t Birthday = 0;
  std::string Province{};
  std::string City{};
  ValidateStatus Status{};
  std::int32_t Changes = 0;
  /// The members that this record does not declare.
  json::Object AdditionalProperties{};

  // Required on every named field makes the reader refuse a partial identity. A member not listed
  // here, say "level", ends up in AdditionalProperties; once it gets a line of its own it is no
  // longer found there, and code that looked it up must change too.
  static constexpr auto kFields = std::tuple{json::Field("name", &UserIdentity::Name).Required(),
                                             json::Field("gender", &UserIdentity::Gender).Required(),
                                             json::Field("birthday", &UserIdentity::Birthday).Required(),
                                             json::Field("province", &UserIdentity::Province).Required(),
                                             json::Field("city", &UserIdentity::City).Required(),
                                             json::Field("status", &UserIdentity::Status).Required().ByName(),
                                             json::Field("changes", &UserIdentity::Changes).Required(),
                                             json::Extension(&UserIdentity::AdditionalProperties)};
};

// The texts are optionals, so one that was never set differs from an empty one. The keys are all
// lower case, such as idcard and waitms, unlike userName in the VN records.
struct ORVALIS_API ValidateRequest {
  /// The number of the identity card.
  std::optional<std::string> Idcard{};
  std::optional<std::string> Name{};
  std::int32_t Waitms = 0;

  static constexpr auto kFields = std::tuple{json::Field("idcard", &ValidateRequest::Idcard).NoNull(),
                                             json::Field("name", &ValidateRequest::Name).NoNull(),
                                             json::Field("waitms", &ValidateRequest::Waitms).NoNull()};
};

// User may be missing whatever the status says, so test it before use, even after PASS.
struct ORVALIS_API ValidateResponse {
  ValidateStatus Status{};
  std::optional<UserIdentity> User{};

  static constexpr auto kFields = std::tuple{json::Field("status", &ValidateResponse::Status).NoNull().ByName(),
                                             json::Field("user", &ValidateResponse::User).Optional()};
};

// A reply without a user is still readable, so a caller has to handle an empty User as well as the
// failed call.
struct ORVALIS_API GetIdentityResponse {
  std::optional<UserIdentity> User{};

  static constexpr auto kFields = std::tuple{json::Field("user", &GetIdentityResponse::User).Optional()};
};

// SessionHeartBeatRequest repeats the two ids; only this record adds the event. A Type that nobody
// sets stays UNKNOWN.
struct ORVALIS_API NotifyUserSessionRequest {
  std::optional<std::string> Sessionid{};
  EventType Type{};
  std::optional<std::string> Deviceid{};

  static constexpr auto kFields = std::tuple{json::Field("sessionid", &NotifyUserSessionRequest::Sessionid).NoNull(),
                                             json::Field("type", &NotifyUserSessionRequest::Type).NoNull().ByName(),
                                             json::Field("deviceid", &NotifyUserSessionRequest::Deviceid).NoNull()};
};

struct ORVALIS_API SessionHeartBeatRequest {
  std::optional<std::string> Sessionid{};
  std::optional<std::string> Deviceid{};

  static constexpr auto kFields = std::tuple{json::Field("sessionid", &SessionHeartBeatRequest::Sessionid).NoNull(),
                                             json::Field("deviceid", &SessionHeartBeatRequest::Deviceid).NoNull()};
};

struct ORVALIS_API GameTimeReportRequest {
  std::int64_t Seconds = 0;
  std::optional<std::string> Country{};

  static constexpr auto kFields = std::tuple{json::Field("seconds", &GameTimeReportRequest::Seconds).NoNull(),
                                             json::Field("country", &GameTimeReportRequest::Country).NoNull()};
};

struct ORVALIS_API GetGameTimeRequest {
  std::optional<std::string> Country{};

  static constexpr auto kFields = std::tuple{json::Field("country", &GetGameTimeRequest::Country).NoNull()};
};

// Seconds is 0 both when the service says so and when it leaves the member out, since NoNull does
// not demand presence as Required does.
struct ORVALIS_API GetGameTimeResponse {
  std::int64_t Seconds = 0;

  static constexpr auto kFields = std::tuple{json::Field("seconds", &GetGameTimeResponse::Seconds).NoNull()};
};

struct ORVALIS_API ChangePurchasedAmountRequest {
  std::int64_t Amount = 0;

  static constexpr auto kFields = std::tuple{json::Field("amount", &ChangePurchasedAmountRequest::Amount).NoNull()};
};

/// The service takes whole amounts, and yet answers with a fraction.
struct ORVALIS_API GetPurchasedAmountResponse {
  // A float holds each whole number exactly only up to 16,777,216: an amount of 16,777,217 would
  // read as 16,777,216. Do not compare it for equality with the 64-bit amounts that were sent.
  float Amount = 0;

  static constexpr auto kFields = std::tuple{json::Field("amount", &GetPurchasedAmountResponse::Amount).NoNull()};
};

}  // namespace Orvalis::Idcheck::V1
