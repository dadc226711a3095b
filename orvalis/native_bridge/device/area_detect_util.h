#pragma once

#include <cstdint>
#include <string_view>

#include "orvalis/base/api.h"

namespace CoreKit {

/// Guesses where the player is from the device's settings. The `IsChina` forms take in the mainland, Hong Kong, Macao
/// and Taiwan. The native forms are for the main thread, and fail as `NativeUtil::GetCountryCode` does.
struct ORVALIS_API AreaDetectUtil {
  enum class CountryDetectionStrategy : std::int32_t { SystemLanguage, CultureInfo, Native };

  static bool IsChina(CountryDetectionStrategy strategy);
  static bool IsChinaBySystemLanguage();
  static bool IsChinaByCultureInfo();
  static bool IsChinaByNative() { return IsChinaByNativeAndroid(); }
  static bool IsChinaByNativeAndroid();
  static bool IsChinaByNativeIOS();

  static bool IsChinaMainLand(CountryDetectionStrategy strategy);
  static bool IsChinaMainLandBySystemLanguage();
  static bool IsChinaMainLandByCultureInfo();
  static bool IsChinaMainLandByNative() { return IsChinaMainLandByNativeAndroid(); }
  static bool IsChinaMainLandByNativeAndroid();
  static bool IsChinaMainLandByNativeIOS();

  /// A name as `device::SystemLanguage` gives it: `Detect(Language{"Vietnamese"})`.
  struct Language {
    std::string_view Name;
  };

  /// Whether the device has exactly that language, or that culture.
  static bool Detect(Language systemLanguage);
  static bool Detect(std::string_view cultureInfoName);

  /// Whether it has exactly that country code. With `needLocalIdenfier` case is ignored and a matching locale
  /// identifier will do too; this platform's is empty, so an empty one matches in every country.
  static bool Detect(std::string_view nativeCountryCode, bool needLocalIdenfier, std::string_view localIdenfier);
};

}  // namespace CoreKit
