#include "orvalis/service_core/register.h"

#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/service_core/hyperlinks/hyperlink_rich_text.h"
#include "orvalis/service_core/hyperlinks/hyperlink_text.h"

namespace Orvalis {

void RegisterServiceCore() {
  ComponentRegistry& registry = ComponentRegistry::Current();
  registry.Register<Services::Core::OrvalisHyperlinkText>("OrvalisHyperlinkText");
  registry.Register<Utils::RichTextExtension::HyperLinkRichText>("HyperLinkRichText");
}

}  // namespace Orvalis
