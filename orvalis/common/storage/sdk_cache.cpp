#include "orvalis/common/storage/sdk_cache.h"

#include "orvalis/common/storage/data_helper.h"
#include "orvalis/platform/device/protected_storage.h"

namespace Orvalis::Services::Core {
namespace {

bool HoldsCredentials(std::string_view tag) { return tag == SdkCache::kPasswordTag || tag == SdkCache::kStateTag; }

}  // namespace

std::string SdkCache::KeyOf(std::string_view tag) const { return std::string(tag) + "#" + cacheId_; }

std::string SdkCache::GetString(std::string_view tag, std::string_view defaultValue) const {
  const std::string key = KeyOf(tag);
  std::string stored = Libs::DataHelper::Instance().GetString(key, defaultValue);
  if (!HoldsCredentials(tag)) return stored;
  return protected_storage::Open(key, stored).value_or(std::string(defaultValue));
}

void SdkCache::SetString(std::string_view tag, std::string_view value) {
  const std::string key = KeyOf(tag);
  Libs::DataHelper::Instance().SetString(key, HoldsCredentials(tag) ? protected_storage::Seal(key, value) : value);
}

void SdkCache::Delete(std::string_view tag) { Libs::DataHelper::Instance().DeleteKey(KeyOf(tag)); }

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
