/*
 * Holds the JSON records of the calls whose names carry VN. They are laid out like their
 * counterparts in records.h, each with a kFields tuple from JSON name to member, and share its
 * ValidateStatus. A player's data goes out in ValidateVNRequest and comes back as VNUserIdentity,
 * nested in the replies to validating and to reading the identity; the login history is only sent.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvalis/account_clients/identity/records.h"
#include "orvalis/base/api.h"

// The identity records of the VN group. Names, numbers and birthdays are secrets: never log them.
namespace Orvalis::Idcheck::V1 {

/// A reply that lacks any declared member of it but `AgreeTermTime` is unreadable.
struct ORVALIS_API VNUserIdentity {
  // Plain strings rather than optionals: each text here is required, so after a successful read an
  // empty one is what the service sent.
  std::string UserName{};
  std::string FullName{};
  std::string Address{};
  std::string Email{};
  std::string PhoneNumber{};
  std::string IdentifyNumber{};
  std::int64_t Birthday = 0;
  std::string DeviceRegister{};
  // Stays 0 if the reply lacks it, which cannot be told from a 0 that was sent.
  std::int64_t AgreeTermTime = 0;
  // Neither this time nor Ip has a counterpart in ValidateVNRequest: a caller cannot set them
  // there.
  std::int64_t RegistrationTime = 0;
  std::string Ip{};
  /// The members that this record does not declare.
  json::Object AdditionalProperties{};

  // Only agreeTermTime is NoNull. Marking it Required would make a reply without it fail as a
  // whole, and the rest of the identity would be lost with it.
  static constexpr auto kFields =
      std::tuple{json::Field("userName", &VNUserIdentity::UserName).Required(),
                 json::Field("fullName", &VNUserIdentity::FullName).Required(),
                 json::Field("address", &VNUserIdentity::Address).Required(),
                 json::Field("email", &VNUserIdentity::Email).Required(),
                 json::Field("phoneNumber", &VNUserIdentity::PhoneNumber).Required(),
                 json::Field("identifyNumber", &VNUserIdentity::IdentifyNumber).Required(),
                 json::Field("birthday", &VNUserIdentity::Birthday).Required(),
                 json::Field("deviceRegister", &VNUserIdentity::DeviceRegister).Required(),
                 json::Field("agreeTermTime", &VNUserIdentity::AgreeTermTime).NoNull(),
                 json::Field("registrationTime", &VNUserIdentity::RegistrationTime).Required(),
                 json::Field("ip", &VNUserIdentity::Ip).Required(),
                 json::Extension(&VNUserIdentity::AdditionalProperties)};
};

// Carries nine of the eleven declared members of VNUserIdentity. The texts are optionals here, so
// copying from an identity works member by member, while the other way needs a check for unset
// ones.
struct ORVALIS_API ValidateVNRequest {
  std::optional<std::string> UserName{};
  std::optional<std::string> FullName{};
  std::optional<std::string> Address{};
  std::optional<std::string> Email{};
  std::optional<std::string> PhoneNumber{};
  std::optional<std::string> IdentifyNumber{};
  // Has no unset state, unlike the texts: a birthday that nobody filled in is 0, a number like any
  // other.
  std::int64_t Birthday = 0;
  std::optional<std::string> DeviceRegister{};
  std::int64_t AgreeTermTime = 0;

  static constexpr auto kFields = std::tuple{json::Field("userName", &ValidateVNRequest::UserName).NoNull(),
                                             json::Field("fullName", &ValidateVNRequest::FullName).NoNull(),
                                             json::Field("address", &ValidateVNRequest::Address).NoNull(),
                                             json::Field("email", &ValidateVNRequest::Email).NoNull(),
                                             json::Field("phoneNumber", &ValidateVNRequest::PhoneNumber).NoNull(),
                                             json::Field("identifyNumber", &ValidateVNRequest::IdentifyNumber).NoNull(),
                                             json::Field("birthday", &ValidateVNRequest::Birthday).NoNull(),
                                             json::Field("deviceRegister", &ValidateVNRequest::DeviceRegister).NoNull(),
                                             json::Field("agreeTermTime", &ValidateVNRequest::AgreeTermTime).NoNull()};
};

// User is independent of Status, so a reply may give the status alone. When a user is present, it
// must pass the strict reading of VNUserIdentity.
struct ORVALIS_API ValidateVNResponse {
  ValidateStatus Status{};
  std::optional<VNUserIdentity> User{};

  static constexpr auto kFields = std::tuple{json::Field("status", &ValidateVNResponse::Status).NoNull().ByName(),
                                             json::Field("user", &ValidateVNResponse::User).Optional()};
};

// Has no status, so in a readable reply the only sign of a missing identity is an empty User.
struct ORVALIS_API GetIdentityVNResponse {
  std::optional<VNUserIdentity> User{};

  static constexpr auto kFields = std::tuple{json::Field("user", &GetIdentityVNResponse::User).Optional()};
};

// The key is deviceId here but deviceid in the session records of records.h. Copying a key from
// one group to the other changes what the service receives.
struct ORVALIS_API LoginHistoryVNRequest {
  std::optional<std::string> UserName{};
  std::optional<std::string> DeviceId{};
  std::optional<std::string> DeviceName{};
  std::optional<std::string> Os{};

  static constexpr auto kFields = std::tuple{json::Field("userName", &LoginHistoryVNRequest::UserName).NoNull(),
                                             json::Field("deviceId", &LoginHistoryVNRequest::DeviceId).NoNull(),
                                             json::Field("deviceName", &LoginHistoryVNRequest::DeviceName).NoNull(),
                                             json::Field("os", &LoginHistoryVNRequest::Os).NoNull()};
};

}  // namespace Orvalis::Idcheck::V1
