/*
 * Splits markup into runs of one style each and records the links among them. MarkupReader goes
 * through the text once: tags change its bold depth, colour stack and open link, and the text
 * between them is appended in the style these give. StyledText::Append keeps Runs and Characters
 * in step, which link ranges rely on.
 */
#include "orvalis/platform/ui/graphics/markup.h"

#include <utility>

#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::ui {
namespace {

std::string_view Unquote(std::string_view value) {
  const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
  return quoted ? value.substr(1, value.size() - 2) : value;
}

class MarkupReader {
 public:
  MarkupReader(const TextRun& style, std::optional<Color> linkColor, std::optional<Color> tagColor)
      : style_(style), linkColor_(linkColor), tagColor_(tagColor) {}

  StyledText Read(std::string_view rest) {
    while (!rest.empty()) {
      // The search starts after the first character, so each pass takes at least one and the loop
      // ends. In "< b <b>" the next bracket is another <, so "< b " is plain text and <b> is then
      // read as a tag.
      const std::size_t end = rest.find_first_of("<>", 1);
      const bool bracketed = rest[0] == '<' && end != rest.npos && rest[end] == '>';
      if (bracketed && ApplyTag(rest.substr(1, end - 1))) {
        rest.remove_prefix(end + 1);
      } else {
        const std::string_view plain = rest.substr(0, rest.find('<', 1));
        Append(plain);
        rest.remove_prefix(plain.size());
      }
    }
    // Without this, a link left open would be missing from Links.
    CloseLink();
    return std::move(result_);
  }

 private:
  /// False when it is no tag.
  bool ApplyTag(std::string_view tag) {
    const std::size_t equals = tag.find('=');
    const std::string name = text::ToLower(text::TrimAscii(tag.substr(0, equals)));
    return equals == tag.npos ? ApplyBareTag(name)
                              : ApplyValueTag(name, Unquote(text::TrimAscii(tag.substr(equals + 1))));
  }

  bool ApplyBareTag(std::string_view name) {
    if (name == "b") {
      ++boldDepth_;
    } else if (name == "/b") {
      if (boldDepth_ > 0) --boldDepth_;
    } else if (name == "/color") {
      if (!colors_.empty()) colors_.pop_back();
    } else if (name == "/link") {
      CloseLink();
    } else {
      return false;
    }
    return true;
  }

  bool ApplyValueTag(std::string_view name, std::string_view value) {
    if (name == "link") {
      // Links do not nest: a new one ends the one before.
      CloseLink();
      link_ = TextLink{.Id = std::string(value), .Begin = result_.Characters.size()};
      return true;
    }
    const auto color = name == "color" ? Color::Parse(value) : std::nullopt;
    // The tag's own colour must parse even when tagColor_ replaces it; otherwise the tag is shown
    // as text.
    if (color) colors_.push_back(tagColor_.value_or(*color));
    return color.has_value();
  }

  void Append(std::string_view plain) {
    TextRun run = style_;
    run.Text = plain;
    run.Bold |= boldDepth_ > 0;
    if (link_ && linkColor_) run.Color = *linkColor_;
    // Comes after the link colour, so the innermost open colour tag wins, even one opened before
    // the link.
    if (!colors_.empty()) run.Color = colors_.back();
    result_.Append(std::move(run));
  }

  void CloseLink() {
    if (!link_) return;
    link_->End = result_.Characters.size();
    link_->Text = text::FromCodePoints(std::u32string_view(result_.Characters).substr(link_->Begin));
    // Emptying link_ makes a second call do nothing. A link without characters is still recorded,
    // with Begin equal to End.
    result_.Links.push_back(*std::exchange(link_, std::nullopt));
  }

  // Only a reference, so the caller's style must outlive the reader.
  const TextRun& style_;
  std::optional<Color> linkColor_;
  std::optional<Color> tagColor_;
  StyledText result_;
  int boldDepth_ = 0;
  std::vector<Color> colors_;
  std::optional<TextLink> link_;
};

}  // namespace

void StyledText::Append(TextRun run) {
  std::u32string characters = text::ToCodePoints(run.Text);
  std::erase_if(characters, [](char32_t c) { return c == U'\0' || c == U'\r'; });
  if (characters.empty()) return;
  Characters += characters;
  // Encoded again from the filtered characters, so that the run holds the same code points as were
  // added to Characters.
  run.Text = text::FromCodePoints(characters);
  Runs.push_back(std::move(run));
}

StyledText ParseMarkup(std::string_view markup, const TextRun& style, std::optional<Color> linkColor,
                       std::optional<Color> tagColor) {
  return MarkupReader(style, linkColor, tagColor).Read(markup);
}

}  // namespace Orvalis::ui
