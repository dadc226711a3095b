#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/http/client.h"

namespace Orvalis::Services::Core {

/// Who is asking: the values that every request to the backend carries, as default headers of the shared HTTP client.
///
/// Once a client is attached, each setter replaces its own header at once and leaves the others alone. A value that no
/// header can carry throws `FormatError` and changes nothing. Safe from any thread.
class ORVALIS_API SdkContext {
 public:
  /// A context without a client, with the device's locale and id. Main thread only.
  static std::shared_ptr<SdkContext> From(std::string distroId, std::string gameLang, std::string version,
                                          std::string gameId);

  /// Attaches the client, writes all headers onto it and gives it back.
  std::shared_ptr<http::Client> PrepareHttpClient(std::shared_ptr<http::Client> httpClient);

  std::string DistroId() const { return Get(kDistroId); }
  void SetDistroId(std::string id) { Set(kDistroId, std::move(id)); }

  /// The device's.
  std::string UniqueId() const { return Get(kUniqueId); }
  void SetUniqueId(std::string id) { Set(kUniqueId, std::move(id)); }

  /// The device's language and region: "en-US".
  std::string Locale() const { return Get(kLocale); }
  void SetLocale(std::string locale) { Set(kLocale, std::move(locale)); }

  std::string GameVersion() const { return Get(kGameVersion); }
  void SetGameVersion(std::string version) { Set(kGameVersion, std::move(version)); }

  /// The most bytes that `SetGameLang` takes: more than any language's English name ("ChineseTraditional") or any
  /// language tag in use has.
  static constexpr std::size_t kLongestGameLang = 35;

  /// A language's English name: "ChineseSimplified". It also decides what Accept-Language begins with.
  std::string GameLang() const { return Get(kGameLang); }
  /// Throws `ArgumentOutOfRangeError`, and changes nothing, for a language longer than `kLongestGameLang`.
  void SetGameLang(std::string language);

  std::string GameId() const { return Get(kGameId); }
  void SetGameId(std::string id) { Set(kGameId, std::move(id)); }

  /// The service core's own version.
  std::string SDKVersion() const { return Get(kSdkVersion); }
  void SetSDKVersion(std::string version) { Set(kSdkVersion, std::move(version)); }

  /// The session's bearer token, a secret. While it is empty, requests have no Authorization header.
  std::string Token() const { return Get(kToken); }
  void SetToken(std::string token) { Set(kToken, std::move(token)); }

  /// "zh-Hans" for "ChineseSimplified". For a text that names no client language, the device's installed culture.
  static std::string ConvertSystemLanguageToGameLanguage(std::string_view value);

 private:
  enum Field { kDistroId, kUniqueId, kLocale, kGameVersion, kGameLang, kGameId, kSdkVersion, kToken, kFieldCount };

  static void Write(Field field, const std::string& value, http::Headers& headers);
  std::string Get(Field field) const;
  void Set(Field field, std::string value);

  mutable std::mutex mutex_;  // Guards what follows.
  std::array<std::string, kFieldCount> values_;
  std::shared_ptr<http::Client> httpClient_;
};

}  // namespace Orvalis::Services::Core
