// Link markup from a server, such as the consent texts: `<a href>` and `<qvlink>` links rewritten into the label's own
// tags, then read as the label shows them. Every link must lie within the shown text and lead to what was written.
#include "fuzz/support/fuzz_host.h"
#include "orvalis/platform/ui/graphics/markup.h"
#include "orvalis/service_core/hyperlinks/rich_text_preprocessor.h"

using namespace Orvalis;

namespace {

void Check(const ui::StyledText& text) {
  for (const ui::TextLink& link : text.Links) {
    if (link.Begin > link.End || link.End > text.Characters.size()) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  const ui::TextRun style{.Color = ui::kWhite};
  Check(ui::ParseMarkup(input, style));

  Utils::RichTextExtension::OrvalisRichTextPreprocessor links;
  links.isIgnoreEqualSign = size % 2 == 0;
  const ui::StyledText shown = ui::ParseMarkup(links.Preprocess(input), style, ui::Color{0, 0, 1});
  Check(shown);
  if (input.find(links.PreFix) != std::string_view::npos) return 0;  // Ids of its own would pass for made-up ones.
  for (const ui::TextLink& link : shown.Links) {
    if (link.Id.starts_with(links.PreFix) && !links.GetLinkInfoByLinkId(link.Id)) __builtin_trap();
  }
  return 0;
}
