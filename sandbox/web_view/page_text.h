#pragma once

#include <utility>
#include <vector>

#include "orvalis/platform/ui/graphics/rich_text.h"
#include "sandbox/web_view/page.h"

namespace Orvalis::sandbox {

/// Shows a page's spans, whose text is never taken for markup. A link's id is its address.
class PageText final : public ui::RichText {
 public:
  void SetSpans(std::vector<Page::Span> spans) { Restyle(spans_, std::move(spans)); }

 private:
  ui::StyledText Style() const override;

  std::vector<Page::Span> spans_;
  ui::Color boldColor_;
  ui::Color hrefColor_;

 public:
  static constexpr auto kFields = std::tuple_cat(
      Text::kFields,
      std::tuple{json::Field("boldColor", &PageText::boldColor_), json::Field("linkColor", &PageText::hrefColor_)});
};

}  // namespace Orvalis::sandbox
