#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/render/camera.h"
#include "orvalis/platform/ui/graphics/rich_text.h"

namespace Orvalis::Utils::RichTextExtension {

struct ORVALIS_API HyperlinkInfoRichText {
  std::string linkText;
  std::string linkUrl;
};

/// A rich text with an `OrvalisRichTextPreprocessor`, which reports the URL of a clicked link. For one of the text's
/// own `<link=id>` tags that is the id.
class ORVALIS_API HyperLinkRichText : public ui::RichText {
 public:
  using LinkHandler = Delegate<void(const HyperlinkInfoRichText& link)>;

  HyperLinkRichText();

  Event<void(const HyperlinkInfoRichText& link)> onHyperLinkClick;
  /// The camera that shows the text. A canvas lies in the screen's own space, so the hit test is the same with any.
  Handle<render::Camera> rederCamera;

  /// A handler that is there already is not added again.
  void AddHyperLinkClickListener(const LinkHandler& handler, Handle<render::Camera> camera = {});

  void OnClick(const ui::PointerEvent& event) override;
};

}  // namespace Orvalis::Utils::RichTextExtension
