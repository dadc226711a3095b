#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/common/hub/replaceable.h"
#include "orvalis/common/localization/err.h"
#include "orvalis/common/localization/language.h"

namespace Orvalis::Common {

/// What every localization agent answers. It is called from any thread.
template <class Code>
class ORVALIS_API LocalizationAgent {
 public:
  using ErrorCode = Code;

  static constexpr std::string_view kErrorKeyPrefix = "Err/";

  virtual ~LocalizationAgent() = default;

  /// `defaultStr` when there is no translation or an empty one. An empty `language` stands for the current one.
  virtual std::string GetNetLocalization(std::string_view key, std::string_view language,
                                         std::string_view defaultStr) const = 0;

  /// The first that is not empty: the translation of "Err/NAME", `defaultStr`, the built-in text, the code's name.
  virtual std::string GetErrorCodeLocalization(Code err, std::string_view defaultStr) const {
    const std::string text = GetNetLocalization(std::string(kErrorKeyPrefix) + EnumName(err), {}, defaultStr);
    return text.empty() ? Utils::ErrCodeLocalize::GetMessage(err) : text;
  }
};

/// Passes look-ups on to the injected agent; without one, each gives the caller's default. Safe from any thread.
template <class Agent>
class ORVALIS_API LocalizationFacade {
 public:
  /// In the current language.
  std::string GetNetLocalization(std::string_view key, std::string_view defaultStr = {}) const {
    return GetNetLocalization(key, {}, defaultStr);
  }

  std::string GetNetLocalization(std::string_view key, std::string_view language, std::string_view defaultStr) const {
    const auto agent = agent_.Get();
    return agent ? agent->GetNetLocalization(key, language, defaultStr) : std::string(defaultStr);
  }

  std::string GetErrorCodeLocalization(typename Agent::ErrorCode err, std::string_view defaultStr = {}) const {
    const auto agent = agent_.Get();
    return agent ? agent->GetErrorCodeLocalization(err, defaultStr) : std::string(defaultStr);
  }

  static Localize::ServerLanguage ClientLanguage2ServerLanguage(Localize::ClientLanguage clientLanguage) {
    return static_cast<Localize::ServerLanguage>(clientLanguage);
  }

  /// Takes a name in any case, or a number. Any other text gives `En`.
  static Localize::ServerLanguage ClientLanguage2ServerLanguage(std::string_view clientLanguageString) {
    return ClientLanguage2ServerLanguage(Localize::ReadClientLanguage(clientLanguageString));
  }

 protected:
  Replaceable<Agent> agent_;
};

}  // namespace Orvalis::Common
