#pragma once

#include <optional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/text/ordered_map.h"

namespace CoreKit::Config {

namespace json = Orvalis::json;

ORVALIS_ENUM(EditableKind, std::int32_t, Never = 0, Always = 1, Once = 2);

/// One row of the account's profile page.
struct ORVALIS_API ProfileField {
  EditableKind Editable = EditableKind::Never;
  bool Required = false;
  /// Shown also to a player who logged in through a channel.
  bool ChannelAllowed = false;

  bool operator==(const ProfileField&) const = default;

  static constexpr auto kFields =
      std::tuple{json::Field("editable", &ProfileField::Editable), json::Field("required", &ProfileField::Required),
                 json::Field("channelAllowed", &ProfileField::ChannelAllowed)};
};

/// The profile fields that belong to a password account.
struct ORVALIS_API IPasswordAuthSdkConfigProfiles {
  std::optional<ProfileField> Phone;
  std::optional<ProfileField> Email;
  std::optional<ProfileField> Password;
};

/// The fields that the profile page offers.
struct ORVALIS_API Profiles : IPasswordAuthSdkConfigProfiles {
  std::optional<ProfileField> Google;
  std::optional<ProfileField> Apple;
  std::optional<ProfileField> LogOut = ProfileField{.Editable = EditableKind::Always, .ChannelAllowed = true};
  std::optional<ProfileField> VNLogo = ProfileField{};

  static constexpr auto kFields =
      std::tuple{json::Field("phone", &Profiles::Phone),       json::Field("email", &Profiles::Email),
                 json::Field("password", &Profiles::Password), json::Field("google", &Profiles::Google),
                 json::Field("apple", &Profiles::Apple),       json::Field("logout", &Profiles::LogOut),
                 json::Field("vn_logo", &Profiles::VNLogo)};
};

/// A distribution's switches. The library acts on the first and the last two; the rest are for the game.
struct ORVALIS_API AdditionalRules {
  bool ShowCloudInfoButton = false;
  bool ShouldRealNameAuth = false;
  bool ShouldAntiAddictionAuth = false;
  bool ShouldLinkPhoneNumber = false;
  bool ShouldLimitRegiste = false;
  /// Shown while registration is limited.
  std::string LimitRegisteMsg;
  /// By the name of the profile field.
  Orvalis::OrderedMap<std::string, bool> AllowUserProfileModified;
  /// Whether the privacy consent flow runs.
  bool ShowPrivacyPolicy = false;
  bool UseComplexPasswordCheck = false;

  static constexpr auto kFields =
      std::tuple{json::Field("showCloudInfoButton", &AdditionalRules::ShowCloudInfoButton),
                 json::Field("shouldRealNameAuth", &AdditionalRules::ShouldRealNameAuth),
                 json::Field("shouldAntiAddictionAuth", &AdditionalRules::ShouldAntiAddictionAuth),
                 json::Field("shouldLinkPhoneNumber", &AdditionalRules::ShouldLinkPhoneNumber),
                 json::Field("shouldLimitRegiste", &AdditionalRules::ShouldLimitRegiste),
                 json::Field("limitRegisteMsg", &AdditionalRules::LimitRegisteMsg),
                 json::Field("allowUserProfileModified", &AdditionalRules::AllowUserProfileModified),
                 json::Field("showPrivacyPolicy", &AdditionalRules::ShowPrivacyPolicy),
                 json::Field("useComplexPasswordCheck", &AdditionalRules::UseComplexPasswordCheck)};
};

}  // namespace CoreKit::Config
