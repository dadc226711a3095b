/*
 * Turns a draw list into a picture with Cairo. `Paint` visits the commands in order, so later ones
 * cover earlier ones, and `Painter` has an overload for each kind. Every command that draws or
 * clips first sets its own matrix through `Enter` and depends on no earlier one, while clips nest
 * through Cairo's save and restore. A Cairo context that has once failed paints nothing more,
 * which is why unusable matrices and sizes are sorted out beforehand.
 */
#include "desktop/paint/painter.h"

#include <fmt/core.h>
#include <glm/geometric.hpp>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "desktop/paint/glyph_text.h"
#include "desktop/paint/surface.h"
#include "orvalis/base/error.h"

namespace Orvalis::desktop {
namespace {

// In pixels: the longest side of a Cairo image. Far beyond it a glyph is an error, after which Cairo paints nothing
// more, and an arc takes seconds or for ever.
constexpr float kLongest = 32767;

// Fractions are cut off, so 1080.7 gives 1080. NaN fails the comparison and throws, as a negative
// side does.
int PictureSide(float length) {
  if (length >= 0 && length <= kLongest) return static_cast<int>(length);
  throw ArgumentOutOfRangeError(fmt::format("A picture cannot have a side of {} pixels.", length));
}

class Painter {
 public:
  // Cairo keeps its own reference to the surface but does not own the pixels: the picture must
  // outlive the painter and keep its buffer.
  explicit Painter(Picture& picture) : owner_(cairo_create(SurfaceOn(picture).get())) {}

  void Clear(ui::Color color) {
    SetColor(color.WithAlpha(1));
    cairo_paint(cr_);
  }

  void operator()(const ui::DrawBox& box) {
    if (!Enter(box.ToScreen)) return;
    AddRoundedRect(box.Bounds, box.CornerRadius, 0);
    Fill(box.Fill);
    if (box.BorderWidth <= 0) return;
    AddRoundedRect(box.Bounds, box.CornerRadius, 0);
    // Under the even-odd rule two nested outlines fill only the ring between them: a border of 2
    // on 100 x 40 leaves 96 x 36 open. A border too wide for the box adds no inner outline, and
    // covers it all.
    AddRoundedRect(box.Bounds, box.CornerRadius, box.BorderWidth);
    Fill(box.Border, CAIRO_FILL_RULE_EVEN_ODD);
  }

  void operator()(const ui::DrawSprite& draw) {
    if (!Enter(draw.ToScreen)) return;
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    for (const ui::SpriteShape& shape : draw.Sprite->Shapes) {
      if (shape.Fill) {
        AddPath(shape.Path);
        Fill(*shape.Fill * draw.Tint, CAIRO_FILL_RULE_EVEN_ODD);
      }
      if (shape.Stroke) {
        // Filling used up the path, so it is added again.
        AddPath(shape.Path);
        SetColor(*shape.Stroke * draw.Tint);
        cairo_set_line_width(cr_, shape.StrokeWidth);
        cairo_stroke(cr_);
      }
    }
  }

  // Glyphs are filled as outlines, since Cairo would move each of its glyph images to a whole pixel.
  void operator()(const ui::DrawText& draw) {
    if (!Enter(draw.ToScreen)) return;
    double left, top, right, bottom;
    // Asked after `Enter`, so the extents are in the text's own coordinates, as the baselines are.
    cairo_clip_extents(cr_, &left, &top, &right, &bottom);
    for (const GlyphRun& run : dynamic_cast<const GlyphText&>(*draw.Text).Runs) {
      if (run.Baseline.y + run.Reach < top || run.Baseline.y - run.Reach > bottom) continue;
      if (!IsPaintable(run.Reach)) continue;
      const ui::Color color = run.Color.WithAlpha(run.Color.A * draw.Alpha);
      cairo_move_to(cr_, run.Baseline.x, run.Baseline.y);
      pango_cairo_glyph_string_path(cr_, run.Font.get(), run.Glyphs.get());
      Fill(color);
      if (run.Underline) {
        AddRoundedRect(*run.Underline, 0, 0);
        Fill(color);
      }
    }
  }

  void operator()(const ui::PushClip& clip) {
    // Saved and counted even when the matrix is unusable, so that the matching `PopClip` undoes
    // this clip. The path is then empty, and clipping to it hides everything until that pop.
    cairo_save(cr_);
    ++clips_;
    if (Enter(clip.ToScreen)) AddRoundedRect(clip.Bounds, 0, 0);
    cairo_clip(cr_);
  }

  void operator()(ui::PopClip) {
    // A restore without a save would put the context in error.
    if (clips_ == 0) return;
    --clips_;
    cairo_restore(cr_);
  }

 private:
  // False for a matrix without an inverse, after which Cairo would paint nothing more.
  bool Enter(const ui::Affine& to) {
    if (!std::isnormal(to.Determinant()) || !std::isfinite(to.Origin.x + to.Origin.y)) return false;
    const cairo_matrix_t matrix{to.XAxis.x, to.XAxis.y, to.YAxis.x, to.YAxis.y, to.Origin.x, to.Origin.y};
    cairo_set_matrix(cr_, &matrix);
    // The longer axis tells `IsPaintable` how much a length grows on screen: scales of 2 and 3
    // give 3.
    magnification_ = std::max(glm::length(to.XAxis), glm::length(to.YAxis));
    return true;
  }

  bool IsPaintable(double length) const { return length > 0 && length * magnification_ <= kLongest; }

  void AddRoundedRect(const ui::Rect& rect, double radius, double inset) {
    const double left = rect.X + inset, right = rect.Max().x - inset;
    const double top = rect.Y + inset, bottom = rect.Max().y - inset;
    if (!(left < right && top < bottom)) return;
    // The inset shrinks the radius too: 8 with a border of 2 gives 6 inside. Half the shorter side
    // is the most, so 50 on 100 x 40 becomes 20.
    const double r = std::min({radius - inset, (right - left) / 2, (bottom - top) / 2});
    if (!IsPaintable(r)) return cairo_rectangle(cr_, left, top, right - left, bottom - top);

    constexpr double kQuarter = std::numbers::pi / 2;
    // Without this, Cairo would draw a line from the outline before to the first arc.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, right - r, bottom - r, r, 0, kQuarter);
    cairo_arc(cr_, left + r, bottom - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cr_, left + r, top + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_arc(cr_, right - r, top + r, r, 3 * kQuarter, 4 * kQuarter);
    cairo_close_path(cr_);
  }

  void AddPath(const std::vector<ui::PathStep>& path) {
    for (const auto& [kind, to, first, second] : path) {
      switch (kind) {
        case ui::PathStep::Verb::Move:
          cairo_move_to(cr_, to.x, to.y);
          break;
        case ui::PathStep::Verb::Line:
          cairo_line_to(cr_, to.x, to.y);
          break;
        case ui::PathStep::Verb::Curve:
          cairo_curve_to(cr_, first.x, first.y, second.x, second.y, to.x, to.y);
          break;
        case ui::PathStep::Verb::Close:
          cairo_close_path(cr_);
          break;
      }
    }
  }

  void SetColor(ui::Color color) { cairo_set_source_rgba(cr_, color.R, color.G, color.B, color.A); }

  void Fill(ui::Color color, cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING) {
    SetColor(color);
    cairo_set_fill_rule(cr_, rule);
    cairo_fill(cr_);
  }

  // Must stay before `cr_`, whose initialiser reads it.
  Owned<cairo_t, cairo_destroy> owner_;
  cairo_t* cr_ = owner_.get();
  double magnification_ = 1;
  int clips_ = 0;
};

}  // namespace

Picture Paint(const ui::DrawList& list, ui::Color backdrop) {
  Picture picture{.Width = PictureSide(list.ScreenSize.x), .Height = PictureSide(list.ScreenSize.y)};
  // The surface will point into this buffer, so it gets its full size before the painter is made.
  picture.Pixels.resize(static_cast<std::size_t>(picture.Width) * picture.Height);
  {
    Painter painter(picture);
    painter.Clear(backdrop);
    for (const ui::DrawCommand& command : list.Commands) std::visit(painter, command);
  }
  return picture;
}

}  // namespace Orvalis::desktop
