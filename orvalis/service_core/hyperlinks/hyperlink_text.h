#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/input/handlers.h"

namespace Orvalis::Services::Core {

/// The box of one character, in its node's space. The edges do not belong to it.
struct ORVALIS_API ClickAreas {
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;

  bool Contains(Vector2 point) const { return xMin < point.x && point.x < xMax && yMin < point.y && point.y < yMax; }
};

struct ORVALIS_API HyperlinkInfo {
  /// The link's vertices, at four for each UTF-16 unit; the end is exclusive. White space has no vertices but counts
  /// inside a link, so each blank there moves this end, and every later link, one character on.
  std::int32_t startIndex = 0;
  std::int32_t endIndex = 0;
  /// Both as they stand in the markup: the text with its tags, and the URL with its quotes.
  std::string linkText;
  std::string linkUrl;
  /// None for what is cut off.
  std::vector<ClickAreas> clickAreas;
};

/// A label that colours its `<a href=url>text</a>` links and reports clicks on them.
class ORVALIS_API OrvalisHyperlinkText : public ui::Text, public ui::ClickHandler {
 public:
  using HrefClickEvent = Event<void(const HyperlinkInfo& link)>;

  HrefClickEvent onHrefClick;

  /// Shows from the next change of the text on. Alpha is ignored.
  void SetHyperLinkColorHtml(ui::Color color);

  /// In the order of the text. Their click areas are those of the last layout.
  const std::vector<HyperlinkInfo>& hrefInfos() const { return hrefInfos_; }

  void MarkMeshDirty() override;
  void OnClick(const ui::PointerEvent& event) override;

 protected:
  /// The text with colour tags in place of its links, which it records.
  virtual std::string GetDealedText(std::string_view source);

  std::string Markup() const override { return colorAddedStr_; }
  void BuildMesh(ui::Mesh& mesh) override;

 private:
  std::vector<HyperlinkInfo> hrefInfos_;
  std::string colorAddedStr_;
  std::string colorStartStr_ = "<color=#4376e2>";
};

}  // namespace Orvalis::Services::Core
