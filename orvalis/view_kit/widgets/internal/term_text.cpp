/*
 * Writes a translated term into the text beside it, on being enabled and at each change of the
 * terms.
 */
#include "orvalis/view_kit/widgets/internal/term_text.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/localization/terms.h"
#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/platform/ui/graphics/text.h"

namespace Orvalis::view_kit {
namespace {

struct KitTerms {
  bool Loaded = false;
};

}  // namespace

void TermText::OnWake() {
  // The flag lives in a slot of the current runtime, so all these components share it and the
  // resource is loaded once.
  if (KitTerms& kit = Runtime::Current().Slot<KitTerms>(); !kit.Loaded) {
    kit.Loaded = true;
    terms::Load("Localization/ViewKit");
  }
  // Saved before Refresh can overwrite the template's text.
  if (const auto label = Object().GetComponent<ui::Text>()) fallback_ = label->GetText();
  terms::OnChanged() += {Handle(this), &TermText::Refresh};
}

void TermText::Refresh() {
  const auto label = Object().GetComponent<ui::Text>();
  if (!label) return;
  const std::string translated = terms::Translate(key_);
  label->SetText(translated.empty() ? fallback_ : translated);
}

}  // namespace Orvalis::view_kit
