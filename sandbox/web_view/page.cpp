/*
 * Reads HTML in one forward pass: a single pattern finds tags, comments and skipped elements, and
 * the text between them goes through `Unescape` to `Write`. Apart from a list item's bullet, tags
 * add no text; they set the gap, weight and address that later characters are written with. White
 * space is held back until a character follows, so runs collapse to one gap and none is left at
 * either end of the page. A reader gives its page away, so each `Page::Read` makes a new one.
 */
#include "sandbox/web_view/page.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/regex.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::sandbox {
namespace {

constexpr std::array kParagraphTags = {"p", "ul", "ol", "table", "section", "article", "header", "footer", "hr"};
constexpr std::array kLineTags = {"br", "div", "li", "tr"};
constexpr std::pair<std::string_view, char32_t> kEntities[] = {
    {"amp", U'&'},  {"lt", U'<'},    {"gt", U'>'},    {"quot", U'"'},  {"apos", U'\''},  {"nbsp", U'\u00A0'},
    {"copy", U'©'}, {"mdash", U'—'}, {"ldquo", U'“'}, {"rdquo", U'”'}, {"middot", U'·'}, {"hellip", U'…'}};

bool IsAmong(std::string_view tag, const auto& tags) { return std::ranges::find(tags, tag) != tags.end(); }

bool IsHeading(std::string_view tag) { return tag.size() == 2 && tag[0] == 'h' && text::IsAsciiDigit(tag[1]); }

/// 0 for a name that is not known.
char32_t CharacterNamed(std::string_view name) {
  if (name.starts_with('#')) {
    const bool hex = text::StartsWithIgnoreCase(name, "#x");
    std::uint32_t number = 0;
    // Starts after "#x" or "#": "#x41" gives 0x41 and "#65" gives 65. Where no digit follows,
    // `number` stays 0, which counts as unknown.
    std::from_chars(name.data() + (hex ? 2 : 1), name.data() + name.size(), number, hex ? 16 : 10);
    return number;
  }
  const auto* entity = std::ranges::find(kEntities, name, [](const auto& entry) { return entry.first; });
  return entity == std::end(kEntities) ? 0 : entity->second;
}

std::string Unescape(std::string_view escaped) {
  static const text::Regex entity("&(#?[0-9A-Za-z]{1,8});");
  std::string plain;
  std::size_t last = 0;
  for (const text::Match& match : entity.FindAll(escaped)) {
    const char32_t character = CharacterNamed(match.Groups[1].Value);
    // `last` stays put, so an unknown entity is copied as it stands, together with the text after
    // it.
    if (character == 0) continue;
    plain += escaped.substr(last, match.Offset - last);
    text::AppendUtf8(plain, character);
    last = match.End();
  }
  return plain.append(escaped.substr(last));
}

std::string HrefOf(std::string_view attributes) {
  // The leading `\s` keeps out names such as "data-href". `(?|` gives the group of each
  // alternative the number 1, quoted or not.
  static const text::Regex href(R"re(\shref\s*=\s*(?|"([^"]*)"|'([^']*)'|(\S+)))re", {.IgnoreCase = true});
  const auto match = href.Find(attributes);
  return match ? Unescape(text::TrimAscii(match->Groups[1].Value)) : std::string();
}

class PageReader {
 public:
  Page Read(std::string_view html) {
    // A comment or declaration; an element that holds no markup, with its content; or any other tag.
    static const text::Regex markup(R"re(<!--.*?(?:-->|\z)|<[!?][^>]*+>)re"
                                    R"re(|<(script|style|title)\b[^>]*+>(.*?)(?:</\1\s*>|\z))re"
                                    R"re(|<(/?)([a-z][a-z0-9]*+)((?:[^<>"']++|"[^"]*+"|'[^']*+')*+)>)re",
                                    {.IgnoreCase = true, .DotAll = true});
    std::size_t last = 0;
    for (const text::Match& match : markup.FindAll(html)) {
      Write(Unescape(html.substr(last, match.Offset - last)));
      last = match.End();
      const auto& groups = match.Groups;
      if (text::EqualsIgnoreCase(groups[1].Value, "title")) page_.Title = Unescape(text::Trim(groups[2].Value));
      if (groups[4].Matched) ApplyTag(text::ToLower(groups[4].Value), groups[3].Value.empty(), groups[5].Value);
    }
    Write(Unescape(html.substr(last)));
    return std::move(page_);
  }

 private:
  void ApplyTag(std::string_view tag, bool opens, std::string_view attributes) {
    if (IsHeading(tag) || IsAmong(tag, kParagraphTags)) gap_ = "\n\n";
    // A paragraph's gap stands: a closing p followed by a div still gives an empty line.
    if (IsAmong(tag, kLineTags) && !gap_.starts_with('\n')) gap_ = "\n";
    if (IsHeading(tag) || tag == "b" || tag == "strong") bold_ = opens;
    if (tag == "a") href_ = opens ? HrefOf(attributes) : std::string();
    // Comes after the gap is set, so the line break goes out ahead of the bullet. The bullet's own
    // space becomes the gap before the item's first word.
    if (tag == "li" && opens) Write("• ");
  }

  void Write(std::string_view words) {
    for (const char c : words) {
      if (text::IsAsciiSpace(c)) {
        if (gap_.empty()) gap_ = " ";
        continue;
      }
      const std::string_view gap = std::exchange(gap_, {});
      // A gap belongs to a link, or is bold, only where both of its sides are.
      if (!gap.empty() && !page_.Spans.empty()) {
        const Page::Span& before = page_.Spans.back();
        // For a bold "a", a space and a plain "b", the space is plain, and the spans are "a" and "
        // b". With both bold, one span holds "a b".
        SpanFor(bold_ && before.Bold, before.Href == href_ ? href_ : std::string()).Text += gap;
      }
      SpanFor(bold_, href_).Text += c;
    }
  }

  // Goes on with the last span while the style is the same. The reference holds only until the
  // next call, which may grow the vector.
  Page::Span& SpanFor(bool bold, const std::string& href) {
    auto& spans = page_.Spans;
    if (spans.empty() || spans.back().Bold != bold || spans.back().Href != href) spans.push_back({{}, bold, href});
    return spans.back();
  }

  Page page_;
  std::string_view gap_;  // The white space that is due before the next character.
  bool bold_ = false;
  std::string href_;
};

}  // namespace

Page Page::Read(std::string_view html) { return PageReader().Read(html); }

}  // namespace Orvalis::sandbox
