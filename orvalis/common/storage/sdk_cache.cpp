#include "orvalis/common/storage/sdk_cache.h"

#include "orvalis/common/storage/data_helper.h"
#include "orvalis/platform/device/protected_storage.h"

namespace Orvalis::Services::Core {
namespace {

// The guest id alone signs its guest in again, so it is as much a credential as a password.
bool HoldsCredentials(std::string_view tag) {
  return tag == SdkCache::kPasswordTag || tag == SdkCache::kStateTag || tag.starts_with(SdkCache::kGuestIdTag);
}

}  // namespace

std::string SdkCache::KeyOf(std::string_view tag) const { return std::string(tag) + "#" + cacheId_; }

bool SdkCache::Has(std::string_view tag) const { return Libs::DataHelper::Instance().HasKey(KeyOf(tag)); }

std::string SdkCache::GetString(std::string_view tag, std::string_view defaultValue) const {
  const std::string key = KeyOf(tag);
  auto& storage = Libs::DataHelper::Instance();
  std::string stored = storage.GetString(key, defaultValue);
  if (!HoldsCredentials(tag)) return stored;
  // What an older build left in the clear; a default, or a value of another type, is nothing stored.
  if (!protected_storage::IsSealed(stored) && stored != defaultValue && storage.HasKey(key)) {
    storage.SetString(key, protected_storage::Seal(key, stored));
    return stored;
  }
  return protected_storage::Open(key, stored).value_or(std::string(defaultValue));
}

void SdkCache::SetString(std::string_view tag, std::string_view value) {
  const std::string key = KeyOf(tag);
  auto& storage = Libs::DataHelper::Instance();
  if (!HoldsCredentials(tag)) {
    storage.SetString(key, value);
    return;
  }
  // Sealed again, the same value would read differently on the disk each time it is saved, as the guest id is at each
  // login.
  const std::string stored = storage.GetString(key);
  if (protected_storage::IsSealed(stored) && protected_storage::Open(key, stored) == value) return;
  storage.SetString(key, protected_storage::Seal(key, value));
}

void SdkCache::Delete(std::string_view tag) { Libs::DataHelper::Instance().DeleteKey(KeyOf(tag)); }

void SdkCache::Forget(std::string_view tag) { Libs::DataHelper::Instance().ForgetKey(KeyOf(tag)); }

std::vector<std::string>& SdkCache::UsedAccounts() {
  if (!usedAccounts_) usedAccounts_ = GetObject<std::vector<std::string>>(kUsedAccountsTag);
  if (!usedAccounts_) SetUsedAccounts({});
  return *usedAccounts_;
}

void SdkCache::SetUsedAccounts(std::vector<std::string> accounts) {
  usedAccounts_ = std::move(accounts);
  SaveUsedAccounts();
}

void SdkCache::SaveUsedAccounts() {
  if (usedAccounts_) SaveObject(kUsedAccountsTag, *usedAccounts_);
}

}  // namespace Orvalis::Services::Core
