/*
 * Checks the layout that the text shaper gives: a box per code point, the lines they fall into,
 * and the total size. The Shape helper lays out a single run with a fresh shaper, and LineStarts
 * reduces the result to the index at which each line begins, which is how line breaks are
 * compared. At size 20 a Chinese character is 20 wide, so most expected breaks can be worked out
 * by hand from the wrap width.
 */
#include "desktop/paint/text_shaper.h"

#include <gmock/gmock.h>

#include "orvalis/base/text/unicode.h"

namespace Orvalis::desktop {
namespace {

using testing::ElementsAre;

// The block brings only the style, since its runs are replaced by the text. A caller that passes
// its own block has to give the font size again.
std::shared_ptr<const ui::ShapedText> Shape(std::string text, ui::TextBlock block = {.FontSize = 20}) {
  block.Runs = {{.Text = std::move(text)}};
  return MakeTextShaper()->Shape(block);
}

std::vector<std::size_t> LineStarts(const ui::ShapedText& text) {
  std::vector<std::size_t> starts;
  for (const ui::ShapedLine& line : text.Lines) starts.push_back(line.FirstCharacter);
  return starts;
}

TEST(TextShaper, GivesEveryCodePointABoxAndTheBoxesFillTheLine) {
  for (const std::string text : {"office AV", "登录 账号", "Đăng nhập", "Vie\u0323\u0302t", "a😀b\tc", " "}) {
    SCOPED_TRACE(text);
    const auto shaped = Shape(text);
    // Asserted, not just expected, because the boxes are matched to code points by index. The
    // samples hold ligature candidates, combining marks, an emoji and a tab, where glyphs and code
    // points need not pair up one to one.
    ASSERT_EQ(shaped->Characters.size(), text::ToCodePoints(text).size());
    float x = 0;
    for (const ui::Rect& box : shaped->Characters) {
      // A box has to start where the one before it ended, so a gap or an overlap shows up at the
      // first box after it.
      EXPECT_NEAR(box.X, x, 0.01);
      EXPECT_EQ(box.Height, shaped->Size.y);
      x += box.Width;
    }
    EXPECT_GT(x, 0);
    EXPECT_NEAR(x, shaped->Size.x, 0.01);
  }
}

TEST(TextShaper, MeasuresByTheOneFontWithoutRounding) {
  EXPECT_NEAR(Shape("实名认证", {.FontSize = 13.3f})->Size.x, 4 * 13.3, 0.05);
  // The font's own table gives "H" an advance of 1436 in 2048.
  EXPECT_NEAR(Shape("HHHH", {.FontSize = 20})->Size.x, 4 * 20 * 1436. / 2048, 0.05);
}

TEST(TextShaper, BreaksLines) {
  const struct {
    const char* Text;
    std::optional<float> Width;
    std::vector<std::size_t> Starts;
  } cases[] = {
      {"", {}, {0}},
      {"一\n\n二\n", {}, {0, 2, 3, 5}},
      {"one\r\ntwo", {}, {0, 5}},
      {"one two three", 80, {0, 8}},
      {"一二三四五", 60, {0, 3}},
      {"一二三。四", 60, {0, 2}},
      {"HHHHHH", 60, {0, 4}},
      {"ab", 0, {0, 1}},
  };
  // Line ends keep their indices, so "two" after "\r\n" starts at 5, and a trailing break opens an
  // empty line that starts past the last character. Four "H" take about 56.1 of 60 and a fifth
  // would not fit. A full stop may not begin a line, so it pulls "三" down with it. A width of 0
  // still places one character on a line.
  for (const auto& [text, width, starts] : cases) {
    SCOPED_TRACE(text);
    const auto shaped = Shape(text, {.FontSize = 20, .WrapWidth = width});
    EXPECT_EQ(LineStarts(*shaped), starts);
    EXPECT_EQ(shaped->Characters.size(), text::ToCodePoints(text).size());
    EXPECT_NEAR(shaped->Size.y, 23.45 * static_cast<double>(starts.size()), 0.05);
  }
}

TEST(TextShaper, EndsAWrappedParagraphOnMoreThanOneShortWord) {
  // Without the rule each would end on a line of "七", "七。", "am." and "七" again.
  const std::string english = "The servers rest on Thursday from two to four am.";
  // The slack of 2 lets "four" fit on the first line, which would leave "am." alone on the second.
  const float beforeAm = Shape("The servers rest on Thursday from two to four")->Size.x + 2;
  const struct {
    std::string Text;
    float Width;
    std::vector<std::size_t> Starts;
  } cases[] = {
      {"一二三四五六七", 120, {0, 4}},
      {"一二三四五六七。", 140, {0, 5}},
      {english, beforeAm, {0, english.find("four")}},
      {"一二三四五六七\n八\n九十", 120, {0, 4, 8, 10}},
      // When what the last line would need is more than half a line, the break stays.
      {"一二三四五", 60, {0, 3}},
  };
  // In the first row six characters would fit in 120, leaving one over. The break moves back to
  // index 4, so the last line holds three, or 60, which is half the width. The lone "八" stays as
  // it is, since its paragraph was never wrapped.
  for (const auto& [text, width, starts] : cases) {
    SCOPED_TRACE(text);
    const auto shaped = Shape(text, {.FontSize = 20, .WrapWidth = width});
    EXPECT_EQ(LineStarts(*shaped), starts);
    EXPECT_EQ(shaped->Characters.size(), text::ToCodePoints(text).size());
    EXPECT_LE(shaped->Size.x, width);
  }
}

TEST(TextShaper, KeepsATextOnOneLineInItsOwnWidth) {
  const float width = Shape("Forgot your password?")->Size.x;
  // The measured width is handed back as the limit, so any rounding between measuring and wrapping
  // would push the last word down.
  EXPECT_THAT(LineStarts(*Shape("Forgot your password?", {.FontSize = 20, .WrapWidth = width})), ElementsAre(0));
}

TEST(TextShaper, AlignsAndSpacesLines) {
  const auto centred = Shape("一二三\n四", {.FontSize = 20, .Alignment = ui::LineAlignment::Center, .LineSpacing = 2});
  // The line break has a box of no width at the end of its line, at 60. "四" is centred in the
  // widest line: (60 - 20) / 2 = 20.
  EXPECT_EQ(centred->Characters[3], (ui::Rect{60, 0, 0, centred->Lines[0].Box.Height}));
  EXPECT_EQ(centred->Characters[4].Min(), ui::Point(20, 2 * centred->Lines[0].Box.Height));

  const auto right = Shape("一", {.FontSize = 20, .WrapWidth = 100, .Alignment = ui::LineAlignment::Right});
  // Aligned within the wrap width, 100 - 20 = 80, while the reported size stays that of the text.
  EXPECT_EQ(right->Lines[0].Box.X, 80);
  EXPECT_EQ(right->Size.x, 20);
}

}  // namespace
}  // namespace Orvalis::desktop
