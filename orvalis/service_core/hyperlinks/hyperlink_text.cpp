#include "orvalis/service_core/hyperlinks/hyperlink_text.h"

#include <algorithm>
#include <iterator>

#include "orvalis/base/text/regex.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::Services::Core {
namespace {

constexpr std::int32_t kVerticesPerCharacter = 4;
constexpr std::string_view kColorEnd = "</color>";

std::int32_t Length(std::string_view piece) { return static_cast<std::int32_t>(text::Utf16Length(piece)); }

std::int32_t UnitsOf(char32_t character) { return character > 0xFFFF ? 2 : 1; }

std::int32_t LengthWithoutWhiteSpace(std::string_view piece) {
  std::int32_t length = 0;
  for (const char32_t character : text::ToCodePoints(piece)) {
    if (!text::IsWhiteSpace(character)) length += UnitsOf(character);
  }
  return length;
}

std::int32_t LengthOfTags(std::string_view piece) {
  static const text::Regex tag("<.+?>", {.DotAll = true});
  std::int32_t length = 0;
  for (const text::Match& match : tag.FindAll(piece)) length += Length(match.Value);
  return length;
}

/// The mesh has one quad for a character of two UTF-16 units. It is listed twice, so that the links' indices fit.
std::vector<ClickAreas> AreasByUnit(const ui::Mesh& mesh, std::u32string_view characters) {
  std::vector<ClickAreas> areas;
  std::size_t vertex = 0;
  for (const char32_t character : characters) {
    if (vertex >= mesh.Vertices.size()) break;
    if (text::IsWhiteSpace(character)) continue;
    const Vector2 topLeft = mesh.Vertices[vertex];
    const Vector2 bottomRight = mesh.Vertices[vertex + 2];
    areas.insert(areas.end(), UnitsOf(character), {topLeft.x, bottomRight.x, bottomRight.y, topLeft.y});
    vertex += kVerticesPerCharacter;
  }
  return areas;
}

}  // namespace

void OrvalisHyperlinkText::SetHyperLinkColorHtml(ui::Color color) {
  colorStartStr_ = "<color=#" + color.ToHexRgb() + ">";
}

void OrvalisHyperlinkText::MarkMeshDirty() {
  Text::MarkMeshDirty();
  colorAddedStr_ = GetDealedText(GetText());
}

std::string OrvalisHyperlinkText::GetDealedText(std::string_view source) {
  static const text::Regex href(R"(<a href=([^>\n\s]+)>(.*?)(</a>))", {.DotAll = true});
  hrefInfos_.clear();
  std::string dealt;
  std::size_t last = 0;
  std::int32_t offset = 0;
  for (const text::Match& match : href.FindAll(source)) {
    const std::string_view before = source.substr(last, match.Offset - last);
    const std::string_view linkText = match.Groups[2].Value;
    dealt.append(before).append(colorStartStr_).append(linkText).append(kColorEnd);

    const std::int32_t start = offset + LengthWithoutWhiteSpace(before) - LengthOfTags(before);
    offset = start + Length(linkText) - LengthOfTags(linkText);
    hrefInfos_.push_back({.startIndex = start * kVerticesPerCharacter,
                          .endIndex = offset * kVerticesPerCharacter,
                          .linkText = std::string(linkText),
                          .linkUrl = std::string(match.Groups[1].Value)});
    last = match.End();
  }
  return dealt.append(source.substr(last));
}

void OrvalisHyperlinkText::BuildMesh(ui::Mesh& mesh) {
  Text::BuildMesh(mesh);
  const std::vector<ClickAreas> areas = AreasByUnit(mesh, Shown().Characters);
  // An index lies past the end where the text is cut off, and before the start after a tag with many blanks.
  const auto at = [&](std::int32_t index) {
    return areas.begin() + std::clamp<std::ptrdiff_t>(index / kVerticesPerCharacter, 0, std::ssize(areas));
  };
  for (HyperlinkInfo& link : hrefInfos_) link.clickAreas.assign(at(link.startIndex), at(link.endIndex));
}

void OrvalisHyperlinkText::OnClick(const ui::PointerEvent& event) {
  const auto point = ui::Unmap(ui::PlaneOf(GetTransform()), event.Position);
  if (!point) return;
  const auto isHit = [&](const ClickAreas& area) { return area.Contains(*point); };
  // A copy, since a handler may change the text.
  for (const HyperlinkInfo& link : std::vector(hrefInfos_)) {
    if (std::ranges::any_of(link.clickAreas, isHit)) onHrefClick.Raise(link);
  }
}

}  // namespace Orvalis::Services::Core
