#include "orvalis/accounts/state/state_cache.h"

#include "orvalis/common/storage/sdk_cache.h"

namespace Orvalis::Services::Accounts::Sdk {

using Core::SdkCache;

std::optional<SdkStateCache> Cache::GetSdkStateCache(const SdkCache& cache) {
  return cache.GetObject<SdkStateCache>(SdkCache::kStateTag);
}

bool Cache::HasSdkStateCache(const SdkCache& cache) { return cache.Has(SdkCache::kStateTag); }

void Cache::SaveSdkStateCache(SdkCache& cache, const SdkStateCache& sessionInfo) {
  cache.SaveObject(SdkCache::kStateTag, sessionInfo);
}

void Cache::ClearSdkStateCache(SdkCache& cache) { cache.Forget(SdkCache::kStateTag); }

std::string Cache::GuestIdCacheKey(std::string_view distroId) {
  return std::string(SdkCache::kGuestIdTag) + std::string(distroId);
}

std::string Cache::GetGuestId(const SdkCache& cache, std::string_view distroId) {
  return cache.GetString(GuestIdCacheKey(distroId));
}

void Cache::SaveGuestId(SdkCache& cache, std::string_view distroId, std::string_view guestId) {
  cache.SetString(GuestIdCacheKey(distroId), guestId);
}

}  // namespace Orvalis::Services::Accounts::Sdk
