/*
 * Paints short lists of draw commands onto a 100 by 100 screen and checks the result pixel by
 * pixel. Show paints and snapshots a list, and Count tells how many pixels have exactly a given
 * colour, so areas can be compared with plain arithmetic. Shapes sit on whole pixels where exact
 * counts are expected, while glyphs are only compared with one another. The last test writes a
 * picture to disk and has a separate interpreter read it back.
 */
#include "desktop/paint/painter.h"

#include <gmock/gmock.h>

#include <cmath>

#include "desktop/paint/text_shaper.h"
#include "orvalis/base/error.h"
#include "tests/support/shell.h"
#include "tests/support/snapshot.h"
#include "tests/support/temp_folder.h"

namespace Orvalis::desktop {
namespace {

constexpr ui::Color kRed{1, 0, 0};
constexpr ui::Color kGreen{0, 1, 0};
constexpr ui::Rect kAll{0, 0, 100, 100};

Picture Show(std::vector<ui::DrawCommand> commands, std::string_view name = {}) {
  return test::Snapshot({.ScreenSize = {100, 100}, .Commands = std::move(commands)}, name);
}

int Count(const Picture& picture, ui::Color color, ui::Rect area = kAll) {
  int count = 0;
  for (int y = 0; y < picture.Height; ++y) {
    // The comparison is exact, so pixels blended at a soft edge are not counted. The result of the
    // condition is added as 0 or 1.
    for (int x = 0; x < picture.Width; ++x) count += area.Contains({x, y}) && picture.At(x, y) == color;
  }
  return count;
}

TEST(Painter, PaintsARoundedBoxWithItsBorderInside) {
  // The transform turns the box and doubles it: a point (x, y) lands on (90 - 2y, 10 + 2x), so the
  // box covers 50 to 90 across and 10 to 90 down.
  const Picture picture = Show({ui::DrawBox{.ToScreen = {.XAxis = {0, 2}, .YAxis = {-2, 0}, .Origin = {90, 10}},
                                            .Bounds = {0, 0, 40, 20},
                                            .CornerRadius = 8,
                                            .Fill = kRed,
                                            .Border = kGreen,
                                            .BorderWidth = 2}});
  EXPECT_EQ(picture.At(49, 50), kBackdrop);
  // The border of 2 becomes 4 pixels and lies inside the edge, so columns 50 to 53 are green and
  // red starts at 54. The corner radius becomes 16, which leaves (51, 11) outside the curve.
  EXPECT_EQ(picture.At(50, 50), kGreen);
  EXPECT_EQ(picture.At(54, 50), kRed);
  EXPECT_EQ(picture.At(51, 11), kBackdrop);
}

TEST(Painter, NestsClipsAndGoesOnAfterACollapsedNode) {
  const Picture picture = Show({
      ui::DrawBox{.ToScreen = {.XAxis = {0, 0}}, .Bounds = kAll, .Fill = ui::kWhite},
      ui::PushClip{.Bounds = {0, 0, 50, 50}},
      ui::DrawBox{.Bounds = kAll, .Fill = kRed},
      ui::PushClip{.ToScreen = {.Origin = {40, 40}}, .Bounds = kAll},
      ui::DrawBox{.Bounds = kAll, .Fill = kGreen},
      ui::PopClip{},
      ui::PopClip{},
      ui::DrawBox{.Bounds = {90, 90, 5, 5}, .Fill = ui::kWhite},
  });
  // The second clip starts at (40, 40) and is cut by the first at 50, leaving a 10 by 10 square of
  // green over the red. The white count of 25 comes from the last box alone: the collapsed first
  // box paints nothing, and both clips are gone by then.
  EXPECT_EQ(Count(picture, kRed), 50 * 50 - 10 * 10);
  EXPECT_EQ(Count(picture, kGreen), 10 * 10);
  EXPECT_EQ(Count(picture, ui::kWhite), 5 * 5);
}

TEST(Painter, GoesOnAfterAbsurdSizes) {
  const auto text = MakeTextShaper()->Shape({.Runs = {{"国"}}});
  // The sizes run from almost nothing to infinity and not-a-number. The red box painted last shows
  // that the odd commands before it did not spoil the canvas.
  for (const float size : {1e-15f, 1e5f, 1e12f, 3e38f, INFINITY, NAN}) {
    const ui::Affine scaled{.XAxis = {size, 0}, .YAxis = {0, size}};
    const Picture picture = Show({ui::DrawText{.ToScreen = scaled, .Text = text},
                                  ui::DrawBox{.Bounds = {0, 0, size, size}, .CornerRadius = size / 2},
                                  ui::DrawBox{.Bounds = kAll, .Fill = kRed}});
    EXPECT_EQ(picture.At(50, 50), kRed) << size;
  }
  // A screen of this size is refused with an error, unlike an absurd size inside a command, which
  // is only painted or passed over.
  EXPECT_THROW(Paint({.ScreenSize = {1e5, 1e5}}), ArgumentOutOfRangeError);
}

TEST(Painter, TintsASpriteAndLeavesItsHoleOpen) {
  using enum ui::PathStep::Verb;
  ui::SpriteShape ring{.Fill = ui::Color{1, 1, 0}};
  // Both squares are wound in the same direction, so the inner one is a hole only if overlapping
  // outlines cancel out, as under the even-odd rule.
  for (const auto& [a, b] : {std::pair{10, 90}, {40, 60}}) {
    ring.Path.insert(ring.Path.end(), {{Move, {a, a}}, {Line, {b, a}}, {Line, {b, b}}, {Line, {a, b}}, {Close}});
  }
  const ui::SpriteShape dash{.Path = {{Move, {10, 95}}, {Line, {90, 95}}}, .Stroke = ui::kWhite, .StrokeWidth = 4};
  const auto sprite = std::make_shared<ui::Sprite>(ui::Sprite{{100, 100}, {ring, dash}});

  const Picture picture = Show({ui::DrawSprite{.Sprite = sprite, .Tint = {0, 1, 1}}});
  // The tint multiplies channel by channel: (1, 1, 0) times (0, 1, 1) gives green, and the white
  // dash becomes (0, 1, 1). The dash is 4 wide around y = 95, so row 94 lies within it.
  EXPECT_EQ(Count(picture, kGreen), 80 * 80 - 20 * 20);
  EXPECT_EQ(picture.At(50, 94), (ui::Color{0, 1, 1}));
}

TEST(Painter, PaintsEachRunInItsOwnStyleInsideItsBox) {
  const auto text = MakeTextShaper()->Shape(
      {.Runs = {{"国", kRed}, {"国\n", kGreen, true}, {" ", ui::kWhite, false, true}}, .FontSize = 40});
  const Picture picture = Show({ui::DrawText{.Text = text}});
  const int regular = Count(picture, kRed, text->Characters[0]);
  EXPECT_GT(regular, 100);
  // The red in the whole picture equals the red in the first character's box, so no ink of that
  // run spills out.
  EXPECT_EQ(Count(picture, kRed), regular);
  EXPECT_GT(Count(picture, kGreen, text->Characters[1]), regular * 5 / 4);
  // The line break takes index 2, so index 3 is the space. A space has no ink of its own, so these
  // pixels come from the run's last flag.
  EXPECT_GT(Count(picture, ui::kWhite, text->Characters[3]), 5);
  EXPECT_EQ(Count(Show({ui::DrawText{.Text = text, .Alpha = 0}}, "faded"), kBackdrop), 100 * 100);
}

TEST(Picture, IsSavedAsAPngThatAnotherProgramReads) {
  const test::TempFolder folder;
  // The "new" folder is not made beforehand, so saving has to create it.
  Paint({.ScreenSize = {1, 1}}, ui::Color::FromRgb(0x123456)).SavePng(folder / "new/dot.png");
  // The script prints the signature's letters, the width and height from the header, and the
  // unpacked pixel row without its leading filter byte. The decompressor stops at the end of its
  // stream, so the bytes of the chunks after it do no harm.
  EXPECT_EQ(test::RunShell(folder.Path(), R"sh(python3 -c "
import zlib
png = open('new/dot.png', 'rb').read()
print(png[1:4].decode(), png[16:24].hex(), zlib.decompressobj().decompress(png.split(b'IDAT')[1])[1:].hex())")sh"),
            "PNG 0000000100000001 123456\n");
}

}  // namespace
}  // namespace Orvalis::desktop
