#include "orvalis/native_bridge/device/area_detect_util.h"

#include <fmt/core.h>

#include <algorithm>

#include "orvalis/base/text/ascii.h"
#include "orvalis/native_bridge/device/native_util.h"
#include "orvalis/platform/device/device.h"

namespace CoreKit {

using namespace Orvalis;

namespace {

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> choices) {
  return std::ranges::find(choices, value) != choices.end();
}

std::string LoggedCountryCode(std::string_view caller) {
  const std::string code = NativeUtil::GetCountryCode();
  console::Info(fmt::format("{}:{}", caller, code));
  return code;
}

struct LowerCaseLocale {
  std::string Country;
  std::string Identifier;
};

LowerCaseLocale LoggedLocale(std::string_view caller) {
  const std::string code = NativeUtil::GetCountryCode();
  const std::string identifier = NativeUtil::GetLocaleIdentifier();
  console::Info(fmt::format("{} countryCode:{}, localIdentifier:{}", caller, code, identifier));
  return {text::ToLower(code), text::ToLower(identifier)};
}

}  // namespace

bool AreaDetectUtil::IsChina(CountryDetectionStrategy strategy) {
  switch (strategy) {
    case CountryDetectionStrategy::SystemLanguage:
      return IsChinaBySystemLanguage();
    case CountryDetectionStrategy::CultureInfo:
      return IsChinaByCultureInfo();
    case CountryDetectionStrategy::Native:
      return IsChinaByNative();
  }
  return false;
}

bool AreaDetectUtil::IsChinaBySystemLanguage() {
  return IsOneOf(device::SystemLanguage(), {"Chinese", "ChineseSimplified", "ChineseTraditional"});
}

bool AreaDetectUtil::IsChinaByCultureInfo() { return device::CultureName().starts_with("zh-"); }

bool AreaDetectUtil::IsChinaByNativeAndroid() {
  return IsOneOf(LoggedCountryCode("IsChinaByNativeAndroid"), {"CN", "HK", "MO", "TW"});
}

bool AreaDetectUtil::IsChinaByNativeIOS() {
  const auto [country, identifier] = LoggedLocale("IsChinaByNativeIOS");
  return IsOneOf(country, {"cn", "hk", "mo", "tw"}) || IsOneOf(identifier, {"zh_cn", "zh_hk", "zh_mo", "zh_tw"});
}

bool AreaDetectUtil::IsChinaMainLand(CountryDetectionStrategy strategy) {
  switch (strategy) {
    case CountryDetectionStrategy::SystemLanguage:
      return IsChinaMainLandBySystemLanguage();
    case CountryDetectionStrategy::CultureInfo:
      return IsChinaMainLandByCultureInfo();
    case CountryDetectionStrategy::Native:
      return IsChinaMainLandByNative();
  }
  return false;
}

bool AreaDetectUtil::IsChinaMainLandBySystemLanguage() {
  return IsOneOf(device::SystemLanguage(), {"Chinese", "ChineseSimplified"});
}

bool AreaDetectUtil::IsChinaMainLandByCultureInfo() { return device::CultureName() == "zh-CN"; }

bool AreaDetectUtil::IsChinaMainLandByNativeAndroid() {
  return LoggedCountryCode("IsChinaMainLandByNativeAndroid") == "CN";
}

bool AreaDetectUtil::IsChinaMainLandByNativeIOS() { return LoggedLocale("IsChinaMainLandByNativeIOS").Country == "cn"; }

bool AreaDetectUtil::Detect(Language systemLanguage) { return device::SystemLanguage() == systemLanguage.Name; }

bool AreaDetectUtil::Detect(std::string_view cultureInfoName) { return device::CultureName() == cultureInfoName; }

bool AreaDetectUtil::Detect(std::string_view nativeCountryCode, bool needLocalIdenfier,
                            std::string_view localIdenfier) {
  const std::string code = NativeUtil::GetCountryCode();
  if (!needLocalIdenfier) return code == nativeCountryCode;
  return text::EqualsIgnoreCase(code, nativeCountryCode) ||
         text::EqualsIgnoreCase(NativeUtil::GetLocaleIdentifier(), localIdenfier);
}

}  // namespace CoreKit
