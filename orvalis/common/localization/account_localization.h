#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "orvalis/base/async/event.h"
#include "orvalis/common/hub/singleton.h"
#include "orvalis/common/localization/localization_facade.h"

namespace Orvalis::Services::Accounts::Localize {

using ILocalizationAccount = Common::LocalizationAgent<LegacyErrCode>;

/// An agent whose language can change while views are open.
class ILocalization : public ILocalizationAccount {
 public:
  virtual std::string CurrentLanguage() const = 0;
  virtual void SetCurrentLanguage(std::string_view language) = 0;

  /// Between these two calls the agent raises `Localization::OnLocalizeEvent`.
  virtual void InjectEvent() = 0;
  virtual void RemoveEvent() = 0;
};

/// The texts of the account module and its views. Only the main thread injects and changes the language.
class Localization final : public Common::LocalizationFacade<ILocalization>, public Singleton<Localization> {
 public:
  /// The language or the terms have changed.
  Event<> OnLocalizeEvent;

  /// Silences the agent it replaces before the new one starts to report.
  void Inject(std::shared_ptr<ILocalization> agent);

  /// A `ClientLanguage` name. Without an agent it is empty and cannot be set.
  std::string CurrentLanguage() const;
  void SetCurrentLanguage(std::string_view language);

  /// "zh-CN"; "en-US" for an unknown name. Throws `ArgumentError` for a number that is no language.
  std::string_view GetCultureFromCurrentLanguage() const;

  /// Both throw `InvalidOperationError` without an agent.
  void InjectEvent();
  void RemoveEvent();

 private:
  friend Singleton<Localization>;
  Localization() = default;
};

/// The agent over the platform's term store. It must be owned by a `shared_ptr`.
class ConcreteLocalization final : public ILocalization, public std::enable_shared_from_this<ConcreteLocalization> {
 public:
  /// The resource with the account module's terms. A game overrides it with a file of the same name.
  static constexpr std::string_view kTermTable = "Localization/Accounts";

  /// Loads `kTermTable` into the store, so it runs on the main thread.
  ConcreteLocalization();

  std::string GetNetLocalization(std::string_view key, std::string_view language,
                                 std::string_view defaultStr) const override;
  std::string CurrentLanguage() const override;
  void SetCurrentLanguage(std::string_view language) override;
  void InjectEvent() override;
  void RemoveEvent() override;

 private:
  Delegate<> ChangeHandler();
};

}  // namespace Orvalis::Services::Accounts::Localize
