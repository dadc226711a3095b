/*
 * Turns the spans into styled text in their order; a link's color wins over that of bold, and each
 * link notes the range of characters its span filled.
 */
#include "sandbox/web_view/page_text.h"

namespace Orvalis::sandbox {

ui::StyledText PageText::Style() const {
  ui::StyledText styled;
  for (const Page::Span& span : spans_) {
    const bool isLink = !span.Href.empty();
    const ui::Color color = isLink ? hrefColor_ : span.Bold ? boldColor_ : PlainStyle().Color;
    const std::size_t begin = styled.Characters.size();
    styled.Append({span.Text, color, span.Bold, isLink});
    if (isLink) styled.Links.push_back({span.Href, span.Text, begin, styled.Characters.size()});
  }
  return styled;
}

}  // namespace Orvalis::sandbox
