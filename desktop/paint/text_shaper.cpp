#include "desktop/paint/text_shaper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "desktop/paint/fonts.h"
#include "desktop/paint/glyph_text.h"

namespace Orvalis::desktop {
namespace {

using Layout = Owned<PangoLayout, g_object_unref>;

// Pango counts in 1024ths and keeps them in an int.
constexpr float kMaxFontSize = 2000;
constexpr float kMaxWidth = 1'000'000;

// As parts of the font size. The font's own underline would cut through Chinese characters.
constexpr float kUnderlineDrop = 0.17f;
constexpr float kUnderlineThickness = 0.06f;

int ToUnits(float length, float least, float most) {
  return static_cast<int>(std::lround((length >= least ? std::min(length, most) : least) * PANGO_SCALE));
}

float FromUnits(int units) { return static_cast<float>(units) / PANGO_SCALE; }

/// The block's text in one piece, and the byte at which each of its runs ends.
struct JoinedText {
  std::string Text;
  std::vector<std::size_t> Ends;

  explicit JoinedText(const ui::TextBlock& block) {
    for (const ui::TextRun& run : block.Runs) Ends.push_back((Text += run.Text).size());
  }

  std::size_t RunAt(std::size_t byte) const { return std::ranges::upper_bound(Ends, byte) - Ends.begin(); }
};

/// Bytes of the text, from the first to one past the last.
struct ByteRange {
  std::size_t Begin;
  std::size_t End;
};

void SetAttributes(PangoLayout* layout, const ui::TextBlock& block, const JoinedText& joined,
                   const std::vector<ByteRange>& unbroken) {
  const Owned<PangoAttrList, pango_attr_list_unref> list(pango_attr_list_new());
  pango_attr_list_insert(list.get(), pango_attr_size_new_absolute(ToUnits(block.FontSize, 0.01f, kMaxFontSize)));
  pango_attr_list_insert(list.get(), pango_attr_insert_hyphens_new(FALSE));
  for (std::size_t i = 0; i < block.Runs.size(); ++i) {
    const auto add = [&](PangoAttribute* attribute) {
      attribute->start_index = static_cast<guint>(joined.Ends[i] - block.Runs[i].Text.size());
      attribute->end_index = static_cast<guint>(joined.Ends[i]);
      pango_attr_list_insert(list.get(), attribute);
    };
    if (block.Runs[i].Bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    // The painter has the real colour. This one only makes Pango's runs end where ours do.
    add(pango_attr_foreground_new(static_cast<guint16>(i), 0, 0));
  }
  for (const ByteRange& range : unbroken) {
    PangoAttribute* attribute = pango_attr_allow_breaks_new(FALSE);
    attribute->start_index = static_cast<guint>(range.Begin);
    attribute->end_index = static_cast<guint>(range.End);
    pango_attr_list_insert(list.get(), attribute);
  }
  pango_layout_set_attributes(layout, list.get());
}

Layout LayOut(const ui::TextBlock& block, const JoinedText& joined, const std::vector<ByteRange>& unbroken) {
  Layout layout(pango_layout_new(Fonts()));
  pango_layout_set_auto_dir(layout.get(), FALSE);
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  if (block.WrapWidth) pango_layout_set_width(layout.get(), ToUnits(*block.WrapWidth, 0, kMaxWidth));
  pango_layout_set_text(layout.get(), joined.Text.data(), static_cast<int>(joined.Text.size()));
  SetAttributes(layout.get(), block, joined, unbroken);
  return layout;
}

template <class T, class Visit>
void ForEach(GSList* list, Visit visit) {
  for (; list; list = list->next) visit(*static_cast<T*>(list->data));
}

/// Finds the paragraphs whose last line holds fewer than three characters, or only one word, and for each the end that
/// is to stay on one line instead: the last two words, or more until they hold three characters. An end that would
/// take more than half a line is left to break where it broke.
class ShortEnds {
 public:
  ShortEnds(PangoLayout* layout, float wrapWidth)
      : layout_(layout), text_(pango_layout_get_text(layout)), halfLine_(wrapWidth * PANGO_SCALE / 2) {
    int count = 0;
    attributes_ = pango_layout_get_log_attrs_readonly(layout, &count);
  }

  std::vector<ByteRange> Find() const {
    std::vector<ByteRange> ends;
    long paragraph = 0;
    for (GSList* lines = pango_layout_get_lines_readonly(layout_); lines; lines = lines->next) {
      const auto& line = *static_cast<const PangoLayoutLine*>(lines->data);
      if (line.is_paragraph_start) paragraph = OffsetOf(line.start_index);
      const bool last = !lines->next || static_cast<const PangoLayoutLine*>(lines->next->data)->is_paragraph_start;
      if (!last || paragraph == OffsetOf(line.start_index)) continue;
      if (const auto end = EndToKeep(paragraph, line)) ends.push_back(*end);
    }
    return ends;
  }

 private:
  long OffsetOf(int byte) const { return g_utf8_pointer_to_offset(text_, text_ + byte); }
  const char* At(long offset) const { return g_utf8_offset_to_pointer(text_, offset); }
  gunichar CharacterAt(long offset) const { return g_utf8_get_char(At(offset)); }

  std::optional<ByteRange> EndToKeep(long paragraph, const PangoLayoutLine& line) const {
    const long lineStart = OffsetOf(line.start_index);
    long end = OffsetOf(line.start_index + line.length);
    while (end > lineStart && g_unichar_isspace(CharacterAt(end - 1))) --end;
    int characters = 0;
    bool wordAfter = false;
    for (long start = end - 1; start > paragraph; --start) {
      if (!g_unichar_isspace(CharacterAt(start))) ++characters;
      if (!attributes_[start].is_line_break) continue;
      if (characters < 3 || !wordAfter) {
        wordAfter = true;
        continue;
      }
      if (start >= lineStart || WidthOf(start, end) > halfLine_) return std::nullopt;
      return ByteRange{static_cast<std::size_t>(At(start) - text_), static_cast<std::size_t>(At(end) - text_)};
    }
    return std::nullopt;
  }

  /// In Pango's units.
  float WidthOf(long from, long to) const {
    float width = 0;
    for (long offset = from; offset < to; ++offset) {
      PangoRectangle box;
      pango_layout_index_to_pos(layout_, static_cast<int>(At(offset) - text_), &box);
      width += static_cast<float>(std::abs(box.width));
    }
    return width;
  }

  PangoLayout* layout_;
  const char* text_;
  float halfLine_;
  const PangoLogAttr* attributes_ = nullptr;
};

/// A paragraph that wraps does not end on a line of almost nothing when the line before can spare what it needs.
Layout BreakLines(const ui::TextBlock& block, const JoinedText& joined) {
  Layout layout = LayOut(block, joined, {});
  if (!block.WrapWidth) return layout;
  const std::vector<ByteRange> ends = ShortEnds(layout.get(), *block.WrapWidth).Find();
  if (ends.empty()) return layout;
  Layout balanced = LayOut(block, joined, ends);
  // Fewer places to break never save a line, and should they cost one, the first breaks are better.
  if (pango_layout_get_line_count(balanced.get()) != pango_layout_get_line_count(layout.get())) return layout;
  return balanced;
}

float WidthOf(const PangoGlyphItem& item) { return FromUnits(pango_glyph_string_get_width(item.glyphs)); }

float WidthOf(const PangoLayoutLine& line) {
  float width = 0;
  ForEach<PangoGlyphItem>(line.runs, [&](const PangoGlyphItem& item) { width += WidthOf(item); });
  return width;
}

/// Places Pango's lines below each other, all of one height whatever they hold.
class Typesetter {
 public:
  explicit Typesetter(const ui::TextBlock& block) : block_(block), joined_(block), layout_(BreakLines(block, joined_)) {
    text_->Characters.resize(pango_layout_get_character_count(layout_.get()));
  }

  std::shared_ptr<GlyphText> Set() {
    GSList* lines = pango_layout_get_lines_readonly(layout_.get());
    ForEach<PangoLayoutLine>(lines, [&](auto& line) { text_->Size.x = std::max(text_->Size.x, WidthOf(line)); });
    for (; lines; lines = lines->next) {
      const auto* next = lines->next ? static_cast<PangoLayoutLine*>(lines->next->data) : nullptr;
      AddLine(*static_cast<PangoLayoutLine*>(lines->data), next ? next->start_index : joined_.Text.size());
    }
    text_->Size.y = text_->Lines.back().Box.Max().y;
    return text_;
  }

 private:
  std::size_t CharactersBetween(std::size_t from, std::size_t to) const {
    return g_utf8_strlen(joined_.Text.data() + from, static_cast<gssize>(to - from));
  }

  float IndentOf(float width) const {
    const float spare = block_.WrapWidth.value_or(text_->Size.x) - width;
    if (block_.Alignment == ui::LineAlignment::Left) return 0;
    return block_.Alignment == ui::LineAlignment::Center ? spare / 2 : spare;
  }

  void AddLine(const PangoLayoutLine& line, std::size_t endByte) {
    const float width = WidthOf(line);
    const float height = block_.FontSize * kLineHeight;
    const float top = static_cast<float>(text_->Lines.size()) * height * block_.LineSpacing;
    text_->Lines.push_back({.Box = {IndentOf(width), top, width, height}, .FirstCharacter = nextCharacter_});

    // The line break belongs to no run, and stays an empty box at the end.
    const std::size_t count = CharactersBetween(line.start_index, endByte);
    std::fill_n(text_->Characters.begin() + nextCharacter_, count, ui::Rect{IndentOf(width) + width, top, 0, height});

    ui::Rect box{IndentOf(width), top, 0, height};
    ForEach<PangoGlyphItem>(line.runs, [&](PangoGlyphItem& item) {
      box = {box.Max().x, top, WidthOf(item), height};
      AddCharacters(item, nextCharacter_ + CharactersBetween(line.start_index, item.item->offset), box);
      AddGlyphs(item, box);
    });
    nextCharacter_ += count;
  }

  void AddCharacters(PangoGlyphItem& item, std::size_t index, const ui::Rect& box) {
    std::vector<int> advances(item.item->num_chars);
    pango_glyph_item_get_logical_widths(&item, joined_.Text.c_str(), advances.data());
    const bool rightToLeft = item.item->analysis.level % 2 != 0;
    float before = 0;
    for (const int advance : advances) {
      const float width = FromUnits(advance);
      const float x = rightToLeft ? box.Max().x - before - width : box.X + before;
      text_->Characters.at(index++) = {x, box.Y, width, box.Height};
      before += width;
    }
  }

  void AddGlyphs(const PangoGlyphItem& item, const ui::Rect& box) {
    if (!item.item->analysis.font) return;
    const ui::TextRun& style = block_.Runs[joined_.RunAt(item.item->offset)];
    const float size = block_.FontSize;
    GlyphRun& run = text_->Runs.emplace_back();
    run.Font.reset(g_object_ref(item.item->analysis.font));
    run.Glyphs.reset(pango_glyph_string_copy(item.glyphs));
    run.Baseline = {box.X, box.Y + size * kAscent};
    run.Reach = 2 * size;
    run.Color = style.Color;
    if (style.Underline) {
      run.Underline = {box.X, run.Baseline.y + size * kUnderlineDrop, box.Width, size * kUnderlineThickness};
    }
  }

  const ui::TextBlock& block_;
  const JoinedText joined_;
  const Layout layout_;
  std::shared_ptr<GlyphText> text_ = std::make_shared<GlyphText>();
  std::size_t nextCharacter_ = 0;
};

class PangoShaper final : public ui::TextShaper {
 public:
  std::shared_ptr<const ui::ShapedText> Shape(const ui::TextBlock& block) override { return Typesetter(block).Set(); }
};

}  // namespace

std::shared_ptr<ui::TextShaper> MakeTextShaper() { return std::make_shared<PangoShaper>(); }

}  // namespace Orvalis::desktop
