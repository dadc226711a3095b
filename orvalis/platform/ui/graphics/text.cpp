/*
 * Shapes a label's text, shrinks it if asked, and decides which lines show and where. Shown feeds
 * Shape, ShapedToFit picks the font size, and Origin places the result for Draw, BuildMesh and
 * CharacterBox alike. The styled text and shapings are computed on demand and cached until
 * MarkMeshDirty; shapings are also redone when the room they depend on changes.
 */
#include "orvalis/platform/ui/graphics/text.h"

#include <algorithm>
#include <cmath>

#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/ui/internal/stage.h"

namespace Orvalis::ui {
namespace {

/// An overhang this small is rounding.
constexpr float kSlack = 0.5f;

// Never NaN, which equals no cached length: each query would free the shaping that its caller still reads.
Vector2 RoomIn(const Rect& bounds) { return {std::fmax(bounds.Width, 0.f), std::fmax(bounds.Height, 0.f)}; }

// Finite, so that shrinking it comes to an end.
float UsableFontSize(float size) { return std::fmin(std::fmax(size, 1.f), 10'000.f); }

bool FitsIn(const ShapedText& shaped, Vector2 room) {
  return shaped.Size.x <= room.x + kSlack && shaped.Size.y <= room.y + kSlack;
}

// Turns a box with y down from origin into a rectangle with y up: for an origin at y 100, a box at
// y 10 with height 20 spans 70 to 90.
Rect Hang(const Rect& box, Vector2 origin) { return {origin.x + box.X, origin.y - box.Max().y, box.Width, box.Height}; }

}  // namespace

void Text::MarkMeshDirty() {
  shown_.reset();
  unwrappedWidth_.reset();
  fullSize_ = fitted_ = {};
  Graphic::MarkMeshDirty();
}

StyledText Text::Style() const {
  TextRun run = PlainStyle();
  if (markup_) return ParseMarkup(Markup(), run, {}, tagColor_);
  run.Text = Markup();
  StyledText styled;
  styled.Append(std::move(run));
  return styled;
}

const StyledText& Text::Shown() const {
  if (!shown_) shown_ = Style();
  return *shown_;
}

std::shared_ptr<const ShapedText> Text::Shape(float fontSize, std::optional<float> wrapWidth) const {
  // A horizontal share of 0, 0.5 or 1 becomes the enum value 0, 1 or 2, so this depends on the
  // order of LineAlignment.
  const auto lineAlignment = static_cast<LineAlignment>(SpareShare(alignment_).x * 2);
  return internal::Stage::Current().Shape(
      {Shown().Runs, UsableFontSize(fontSize), wrapWidth, lineAlignment, lineSpacing_});
}

std::optional<float> Text::WrapWidth() const { return wrap_ ? std::optional(RoomIn(Bounds()).x) : std::nullopt; }

const std::shared_ptr<const ShapedText>& Text::ShapedAtFullSize() const {
  // Only the wrap width affects this shaping, so height stays 0 in the key and a change of height
  // alone keeps the cached result.
  const Vector2 room{WrapWidth().value_or(0), 0};
  if (!fullSize_.Result || fullSize_.Room != room) fullSize_ = {room, Shape(size_, WrapWidth())};
  return fullSize_.Result;
}

const std::shared_ptr<const ShapedText>& Text::ShapedToFit() const {
  if (!minSize_) return ShapedAtFullSize();
  const Vector2 room = RoomIn(Bounds());
  if (fitted_.Result && fitted_.Room == room) return fitted_.Result;

  constexpr float kShrink = 0.94f;
  const float least = UsableFontSize(*minSize_);
  auto shaped = ShapedAtFullSize();
  // From size 24 the tries are 24, 22.56, about 21.2 and so on. The last is exactly least, which
  // is kept even if it does not fit.
  for (float size = UsableFontSize(size_); size > least && !FitsIn(*shaped, room);) {
    size = std::max(size * kShrink, least);
    shaped = Shape(size, WrapWidth());
  }
  fitted_ = {room, std::move(shaped)};
  return fitted_.Result;
}

float Text::ContentWidth() const {
  // Rounded up, so that a rectangle of this width does not make the last word wrap.
  if (!unwrappedWidth_) unwrappedWidth_ = std::ceil(Shape(size_, {})->Size.x + kSlack);
  return *unwrappedWidth_;
}

// Measured at the full font size, whatever ShapedToFit shrinks to.
float Text::ContentHeight() const { return std::ceil(ShapedAtFullSize()->Size.y); }

bool Text::Fits() const { return Shown().Characters.empty() || FitsIn(Shaped(), Bounds().Size()); }

std::size_t Text::ShownLineCount() const {
  const auto& lines = Shaped().Lines;
  if (!cutOff_) return lines.size();
  const float limit = Bounds().Height + kSlack;
  const auto fitting = std::ranges::count_if(lines, [&](const ShapedLine& line) { return line.Box.Max().y <= limit; });
  // At least one, because ShownHeight looks up the line before this count when lines are cut.
  return std::max<std::size_t>(fitting, 1);
}

std::size_t Text::ShownCharacterCount() const {
  const ShapedText& shaped = Shaped();
  const std::size_t lines = ShownLineCount();
  // The first character of the first hidden line is also the number of characters before it.
  return lines < shaped.Lines.size() ? shaped.Lines[lines].FirstCharacter : shaped.Characters.size();
}

float Text::ShownHeight() const {
  const ShapedText& shaped = Shaped();
  const std::size_t lines = ShownLineCount();
  return lines < shaped.Lines.size() ? shaped.Lines[lines - 1].Box.Max().y : shaped.Size.y;
}

Vector2 Text::Origin() const {
  const Rect bounds = Bounds();
  // Wrapped lines are aligned by the shaper already.
  const Vector2 spare{wrap_ ? 0 : bounds.Width - Shaped().Size.x, bounds.Height - ShownHeight()};
  // Spare room is negative when the text overflows, and alignment then shares out the overflow.
  // With 60 spare in height and a share of 0.5, the text starts 30 below the top.
  const Vector2 offset = spare * SpareShare(alignment_);
  return {bounds.X + offset.x, bounds.Max().y - offset.y};
}

std::optional<Rect> Text::CharacterBox(std::size_t index) const {
  if (index >= ShownCharacterCount()) return {};
  const Vector2 origin = Origin();
  return Hang(Shaped().Characters[index], origin);
}

void Text::BuildMesh(Mesh& mesh) {
  const Vector2 origin = Origin();
  const std::size_t count = ShownCharacterCount();
  const auto& boxes = Shaped().Characters;
  const std::u32string& characters = Shown().Characters;
  // Takes the smaller count, since boxes come from the shaper and characters from the styled text.
  for (std::size_t i = 0; i < std::min(count, characters.size()); ++i) {
    if (!text::IsWhiteSpace(characters[i])) mesh.AddQuad(Hang(boxes[i], origin));
  }
}

void Text::Draw(Pen& pen) const {
  const Vector2 origin = Origin();
  const bool cuts = cutOff_ && !Fits();
  if (cuts) {
    const Rect bounds = Bounds();
    // The whole shaping is handed to the pen, so this clip is what hides the lines left out. It
    // reaches from the origin down to the bottom of the last shown line.
    pen.BeginClip({bounds.X, origin.y - ShownHeight(), bounds.Width, ShownHeight()});
  }
  // PlainStyle gives its runs an alpha of 1, so the label's own alpha is applied here, once.
  pen.Write(ShapedToFit(), origin, GetColor().A);
  if (cuts) pen.EndClip();
}

}  // namespace Orvalis::ui
