#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/common/storage/json_helper.h"
#include "orvalis/platform/device/stored_value.h"

namespace Orvalis::Services::Core {

/// The service core's small persistent state, kept through its storage facade under the keys "tag#CacheId". Nothing
/// here forces the preferences to the disk, but `Forget`. Main thread only.
///
/// The tags that hold credentials are enciphered at rest however they are written: the password, the session state and
/// the guest ids. A plain value that an older build left under one is read, and sealed in its place as it is read; one
/// that cannot be deciphered counts as absent.
class ORVALIS_API SdkCache {
 public:
  static constexpr std::string_view kPasswordTag = "LastLoginSuccessPassword";
  static constexpr std::string_view kStateTag = "SdkStateCache";
  /// Followed by a distribution's id: the id with which a guest of that distribution signs in again.
  static constexpr std::string_view kGuestIdTag = "GUEST_ID#";

  /// `cacheId` is the game's id, which keeps the games on one device apart.
  explicit SdkCache(std::string cacheId) : cacheId_(std::move(cacheId)) {}

  const std::string& CacheId() const { return cacheId_; }

  /// Whether a value is stored under the tag, whether it reads or not.
  bool Has(std::string_view tag) const;
  std::string GetString(std::string_view tag, std::string_view defaultValue = {}) const;
  void SetString(std::string_view tag, std::string_view value);
  void Delete(std::string_view tag);
  /// Deletes, and saves at once in a way that holds even on a full disk (`DataHelper::ForgetKey`), so that no later
  /// run reads the value. Throws only where that cannot be made sure of.
  void Forget(std::string_view tag);

  /// None when nothing is stored, and when what is stored does not read as a `T`, which is reported to the console
  /// once (stored_value.h).
  template <class T>
  std::optional<T> GetObject(std::string_view tag) const {
    return stored::ReadOrAbsent(KeyOf(tag), [&] { return Libs::JsonHelper::Instance().ParseJson<T>(GetString(tag)); });
  }
  template <class T>
  void SaveObject(std::string_view tag, const T& value) {
    SetString(tag, Libs::JsonHelper::Instance().ToJson(value, /*isPretty=*/true));
  }

  /// Of the last successful password login. Empty when there was none.
  std::string LastLoginSuccessAccount() const { return GetString(kAccountTag); }
  void SetLastLoginSuccessAccount(std::string_view account) { SetString(kAccountTag, account); }
  std::string LastLoginSuccessPassword() const { return GetString(kPasswordTag); }
  void SetLastLoginSuccessPassword(std::string_view password) { SetString(kPasswordTag, password); }

  /// The most recent first. The list is read once and then held: edit it in place and call `SaveUsedAccounts`. A stored
  /// list that does not read is replaced by an empty one at once.
  std::vector<std::string>& UsedAccounts();
  void SetUsedAccounts(std::vector<std::string> accounts);
  /// Does nothing while no list is held.
  void SaveUsedAccounts();

 private:
  static constexpr std::string_view kAccountTag = "LastLoginSuccessAccount";
  static constexpr std::string_view kUsedAccountsTag = "UsedAccounts";

  std::string KeyOf(std::string_view tag) const;

  std::string cacheId_;
  std::optional<std::vector<std::string>> usedAccounts_;
};

}  // namespace Orvalis::Services::Core
