#include "orvalis/accounts/views/internal/term_binding.h"

#include <utility>

#include "orvalis/base/error.h"
#include "orvalis/common/localization/account_localization.h"

namespace Orvalis::Services::Accounts::Sdk::UI {

void TermBinding::Bind(const Handle<ui::Text>& text, std::string term) {
  if (!text) throw MissingObjectError("There is no text to bind to the term \"" + term + "\".");
  const Handle<TermBinding> binding = text->Object().GetOrAddComponent<TermBinding>();
  if (!binding->text_) {
    binding->text_ = text;
    binding->fallback_ = text->GetText();
  }
  binding->term_ = std::move(term);
  binding->Refresh();
}

void TermBinding::OnWake() {
  Localize::Localization::Instance().OnLocalizeEvent += {Handle(this), &TermBinding::Refresh};
  // The language may have changed while the node was hidden.
  Refresh();
}

void TermBinding::OnDestroy() {
  Localize::Localization::Instance().OnLocalizeEvent -= {Handle(this), &TermBinding::Refresh};
}

void TermBinding::Refresh() {
  if (text_ && !term_.empty()) text_->SetText(Localize::Localization::Instance().GetNetLocalization(term_, fallback_));
}

}  // namespace Orvalis::Services::Accounts::Sdk::UI
