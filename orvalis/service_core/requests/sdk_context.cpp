#include "orvalis/service_core/requests/sdk_context.h"

#include <fmt/core.h>

#include <algorithm>
#include <vector>

#include "orvalis/base/error.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/service_core/native/internal/native_adapter.h"
#include "orvalis/service_core/requests/internal/language_id_transformer.h"

namespace Orvalis::Services::Core {
namespace {

using ::Libs::Localization::LanguageIdTransformer;

constexpr const char* kServiceCoreVersion = "1.19.20.0";

std::string InDeviceRegion(std::string_view language) { return std::string(language) + "-" + device::RegionName(); }

std::string DeviceLocale() { return InDeviceRegion(device::CultureLanguageCode()); }

/// True for "fa-IR"; false for "fa", and for "zh-Hans", which names a script.
bool NamesRegion(std::string_view languageId) { return languageId.size() > 3 && *(languageId.end() - 3) == '-'; }

bool IsLanguageTag(const std::string& tag) {
  const auto isAlphanumeric = [](char c) { return text::IsAsciiLetter(c) || text::IsAsciiDigit(c); };
  return std::ranges::all_of(text::Split(tag, '-'), [&](const std::string& subtag) {
    return !subtag.empty() && std::ranges::all_of(subtag, isAlphanumeric);
  });
}

/// The game's language and then the device's, also when the two are the same.
void WriteAcceptLanguage(std::string_view gameLang, http::Headers& headers) {
  std::vector<std::string> tags;
  if (const auto id = LanguageIdTransformer::LanguageIdOf(gameLang)) {
    tags.push_back(NamesRegion(*id) ? std::string(*id) : InDeviceRegion(*id));
  }
  tags.push_back(DeviceLocale());
  std::erase_if(tags, [](const std::string& tag) { return !IsLanguageTag(tag); });

  headers.Remove("Accept-Language");
  if (!tags.empty()) headers.Add("Accept-Language", text::Join(tags, ", "));
}

}  // namespace

std::shared_ptr<SdkContext> SdkContext::From(std::string distroId, std::string gameLang, std::string version,
                                             std::string gameId) {
  auto context = std::make_shared<SdkContext>();
  context->SetGameLang(std::move(gameLang));
  context->SetLocale(DeviceLocale());
  context->SetDistroId(std::move(distroId));
  context->SetUniqueId(NativeAdapter::GetUniqueId());
  context->SetSDKVersion(kServiceCoreVersion);
  context->SetGameVersion(std::move(version));
  context->SetGameId(std::move(gameId));
  return context;
}

std::shared_ptr<http::Client> SdkContext::PrepareHttpClient(std::shared_ptr<http::Client> httpClient) {
  const std::scoped_lock lock(mutex_);
  httpClient->EditDefaultHeaders([&](http::Headers& headers) {
    for (int field = 0; field < kFieldCount; ++field) Write(Field(field), values_[field], headers);
  });
  httpClient_ = httpClient;
  return httpClient;
}

void SdkContext::SetGameLang(std::string language) {
  // A header far longer than any language would only make servers refuse every request.
  if (language.size() > kLongestGameLang) {
    throw ArgumentOutOfRangeError(fmt::format("The game's language is {} bytes long; a language holds at most {}.",
                                              language.size(), kLongestGameLang));
  }
  Set(kGameLang, std::move(language));
}

std::string SdkContext::ConvertSystemLanguageToGameLanguage(std::string_view value) {
  const auto id = LanguageIdTransformer::LanguageIdOf(value);
  return id ? std::string(*id) : device::InstalledCultureName();
}

void SdkContext::Write(Field field, const std::string& value, http::Headers& headers) {
  static constexpr std::array<std::string_view, kFieldCount> kHeaderNames = {
      "x-distro-id", "x-unique-id", "x-locale",      "x-game-version",
      "x-game-lang", "x-game-id",   "x-sdk-version", "Authorization"};

  const std::string_view name = kHeaderNames[field];
  if (field == kToken && value.empty()) return headers.Remove(name);
  headers.Set(name, field == kToken ? "Bearer " + value : value);
  if (field == kGameLang) WriteAcceptLanguage(value, headers);
}

std::string SdkContext::Get(Field field) const {
  const std::scoped_lock lock(mutex_);
  return values_[field];
}

void SdkContext::Set(Field field, std::string value) {
  const auto write = [&](http::Headers& headers) { Write(field, value, headers); };
  const std::scoped_lock lock(mutex_);
  if (httpClient_) {
    httpClient_->EditDefaultHeaders(write);
  } else {
    http::Headers trial;  // Refuses now what would otherwise fail `PrepareHttpClient`.
    write(trial);
  }
  values_[field] = std::move(value);
}

}  // namespace Orvalis::Services::Core
