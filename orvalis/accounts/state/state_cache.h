#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvalis/accounts/state/records.h"
#include "orvalis/base/api.h"

namespace Orvalis::Services::Core {
class SdkCache;
}

namespace Orvalis::Services::Accounts::Sdk {

/// What is kept of a login between runs.
struct ORVALIS_API SdkStateCache {
  Sdk::User User{};
  Sdk::Session Session{};

  static constexpr auto kFields =
      std::tuple{json::Field("User", &SdkStateCache::User), json::Field("Session", &SdkStateCache::Session)};
};

/// The account module's entries in the service core's cache, which enciphers the state. Nothing here forces them to
/// the disk, but for the clearing of the state. Main thread only.
struct ORVALIS_API Cache {
  /// None when nothing is stored, and for an entry that does not read, which the next save replaces.
  static std::optional<SdkStateCache> GetSdkStateCache(const Core::SdkCache& cache);
  /// Whether an entry is stored, whether it reads or not.
  static bool HasSdkStateCache(const Core::SdkCache& cache);
  static void SaveSdkStateCache(Core::SdkCache& cache, const SdkStateCache& sessionInfo);
  /// At once and for good, so that no later run restores the session, even on a full disk (`SdkCache::Forget`).
  static void ClearSdkStateCache(Core::SdkCache& cache);

  static std::string GuestIdCacheKey(std::string_view distroId);
  /// Empty until a guest has logged in.
  static std::string GetGuestId(const Core::SdkCache& cache, std::string_view distroId);
  static void SaveGuestId(Core::SdkCache& cache, std::string_view distroId, std::string_view guestId);
};

}  // namespace Orvalis::Services::Accounts::Sdk
