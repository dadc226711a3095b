#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/enum.h"

namespace CoreKit::Config {

namespace json = Orvalis::json;

/// The names that a native grant type may have. From 28 on, the numbers differ from those of `UniversalSdkType`.
ORVALIS_ENUM(LoginType, std::int32_t, Unknown = 0, AccountName = 1, Phone = 2, Email = 3, Carrier = 4, Sms = 5,
             HuLuXia = 6, Google = 8, AppleGameCenter = 9, Steam = 10, Guest = 11, Apple = 12, BiliBili = 13,
             ShangYou = 14, Game4399 = 15, GooglePlay = 16, TapTap = 17, SamSung = 18, LianYun233 = 19, MoMoYu = 20,
             KuaiShou = 21, XiaoMi = 22, UC = 23, HeZi4399 = 24, ByteDance = 25, Game7723 = 26, BaiDu = 27,
             FaceBook = 28, HuaWeiOVS = 29);

ORVALIS_ENUM(PasswordAuthAccountType, std::int32_t, Email = 0, Phone = 1, PhoneAndEmail = 2);

struct PasswordAuthGrantType;
struct NativeAuthGrantType;

/// One way to log in. Reading one from JSON takes the `GrantTypeConverter`.
struct ORVALIS_API IGrantType {
  using Subtypes = json::Subtypes<PasswordAuthGrantType, NativeAuthGrantType>;

  virtual ~IGrantType() = default;

  /// "Password", or the name of a `LoginType`.
  std::string Type;

  static constexpr auto kFields = std::tuple{json::Field("type", &IGrantType::Type)};

 protected:
  explicit IGrantType(std::string type) : Type(std::move(type)) {}
  IGrantType(const IGrantType&) = default;
  IGrantType& operator=(const IGrantType&) = default;
};

/// Who may register an account with a password.
struct ORVALIS_API AllowRegister {
  PasswordAuthAccountType AccountType = PasswordAuthAccountType::Email;
  bool Disabled = false;
  /// Shown while registration is disabled.
  std::string DisabledWarning;

  static constexpr auto kFields = std::tuple{json::Field("accountType", &AllowRegister::AccountType),
                                             json::Field("disabled", &AllowRegister::Disabled),
                                             json::Field("disabledWarning", &AllowRegister::DisabledWarning)};
};

/// A login with the maker's own accounts.
struct ORVALIS_API PasswordAuthGrantType : IGrantType {
  static constexpr const char* kType = "Password";

  PasswordAuthGrantType() : IGrantType(kType) {}

  PasswordAuthAccountType AllowLogin = PasswordAuthAccountType::Email;
  bool ForceLogin = false;
  std::optional<Config::AllowRegister> AllowRegister;

  static constexpr auto kFields = std::tuple_cat(
      IGrantType::kFields, std::tuple{json::Field("allowLogin", &PasswordAuthGrantType::AllowLogin),
                                      json::Field("forceLogin", &PasswordAuthGrantType::ForceLogin),
                                      json::Field("allowRegister", &PasswordAuthGrantType::AllowRegister)});
};

/// A login that a channel's native SDK handles.
struct ORVALIS_API NativeAuthGrantType : IGrantType {
  explicit NativeAuthGrantType(std::string type = {}) : IGrantType(std::move(type)) {}
};

/// An entry is null where the file says so.
using GrantTypeList = std::vector<std::shared_ptr<IGrantType>>;

struct ORVALIS_API GrantTypesExtension {
  /// The first password grant, shared with the list. Null if there is none, or no list.
  static std::shared_ptr<PasswordAuthGrantType> GetPasswordAuth(const std::optional<GrantTypeList>& grantTypes);

  static bool IsPasswordAuth(const IGrantType& grantType) { return grantType.Type == PasswordAuthGrantType::kType; }
};

}  // namespace CoreKit::Config
