#include "orvalis/service_core/hyperlinks/hyperlink_rich_text.h"

#include <memory>
#include <utility>

#include "orvalis/platform/device/console.h"
#include "orvalis/service_core/hyperlinks/rich_text_preprocessor.h"

namespace Orvalis::Utils::RichTextExtension {

HyperLinkRichText::HyperLinkRichText() { SetPreprocessor(std::make_shared<OrvalisRichTextPreprocessor>()); }

void HyperLinkRichText::AddHyperLinkClickListener(const LinkHandler& handler, Handle<render::Camera> camera) {
  onHyperLinkClick -= handler;
  onHyperLinkClick += handler;
  rederCamera = std::move(camera);
}

void HyperLinkRichText::OnClick(const ui::PointerEvent& event) {
  const auto link = LinkAt(event.Position);
  if (!link) return;

  HyperlinkInfoRichText info{.linkText = link->Text, .linkUrl = link->Id};
  if (link->Id.starts_with(OrvalisRichTextPreprocessor::PreFix)) {
    const auto* links = dynamic_cast<const OrvalisRichTextPreprocessor*>(Preprocessor().get());
    if (!links) return console::Info("The text's preprocessor is not an OrvalisRichTextPreprocessor.");
    info.linkUrl = links->GetLinkInfoByLinkId(link->Id).value_or("");
  }
  console::Info("[中台]parse hyper linkUrl :" + info.linkUrl + " linkText:" + info.linkText);
  onHyperLinkClick.Raise(info);
}

}  // namespace Orvalis::Utils::RichTextExtension
