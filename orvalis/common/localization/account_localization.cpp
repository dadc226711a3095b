#include "orvalis/common/localization/account_localization.h"

#include "orvalis/common/hub/contracts.h"
#include "orvalis/platform/localization/terms.h"

namespace Orvalis::Services::Accounts::Localize {

static_assert(Common::Inject<Localization, ILocalization>);

void Localization::Inject(std::shared_ptr<ILocalization> agent) {
  if (const auto previous = agent_.Get()) previous->RemoveEvent();
  agent_.Set(agent);
  if (agent) agent->InjectEvent();
}

std::string Localization::CurrentLanguage() const {
  const auto agent = agent_.Get();
  return agent ? agent->CurrentLanguage() : std::string();
}

void Localization::SetCurrentLanguage(std::string_view language) {
  if (const auto agent = agent_.Get()) agent->SetCurrentLanguage(language);
}

std::string_view Localization::GetCultureFromCurrentLanguage() const {
  return CultureOf(Orvalis::Localize::ReadClientLanguage(CurrentLanguage()));
}

void Localization::InjectEvent() { agent_.Require("localization agent")->InjectEvent(); }
void Localization::RemoveEvent() { agent_.Require("localization agent")->RemoveEvent(); }

ConcreteLocalization::ConcreteLocalization() { terms::Load(kTermTable); }

std::string ConcreteLocalization::GetNetLocalization(std::string_view key, std::string_view language,
                                                     std::string_view defaultStr) const {
  const std::string translation = terms::Translate(key, language);
  return translation.empty() ? std::string(defaultStr) : translation;
}

std::string ConcreteLocalization::CurrentLanguage() const { return terms::CurrentLanguage(); }
void ConcreteLocalization::SetCurrentLanguage(std::string_view language) { terms::SetCurrentLanguage(language); }

void ConcreteLocalization::InjectEvent() { terms::OnChanged() += ChangeHandler(); }
void ConcreteLocalization::RemoveEvent() { terms::OnChanged() -= ChangeHandler(); }

Delegate<> ConcreteLocalization::ChangeHandler() {
  return {shared_from_this(), [] { Localization::Instance().OnLocalizeEvent.Raise(); }};
}

}  // namespace Orvalis::Services::Accounts::Localize
