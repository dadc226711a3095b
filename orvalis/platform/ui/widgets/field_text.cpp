/*
 * Turns a field's text into one styled line, finds where the caret stands in it, and slides the
 * line under a clip to keep the caret in view. `Style` cuts the text around the composing part.
 * `BuildMesh` settles the slide before the base class builds its mesh, because `Origin` subtracts
 * it. `CaretX` and `CaretAt` lead from a caret index to a horizontal position and back, both over
 * the shaped character boxes.
 */
#include "orvalis/platform/ui/widgets/field_text.h"

#include <algorithm>

#include "orvalis/base/text/unicode.h"

namespace Orvalis::ui {
namespace {

constexpr float kCaretWidth = 2;

}  // namespace

void FieldText::SetCaret(std::optional<std::size_t> caret, std::size_t composing) {
  Restyle(caret_, caret);
  Restyle(composing_, composing);
}

StyledText FieldText::Style() const {
  // A caret counts the characters of the text itself, so typing goes on in plain text.
  if (richText_ && !caret_) return ParseMarkup(GetText(), PlainStyle());
  const std::u32string characters = text::ToCodePoints(GetText());
  const std::size_t end = std::min(caret_.value_or(0), characters.size());
  // A caret of 5 with 2 composing gives an end of 5 and a begin of 3, so characters 3 and 4 are
  // underlined. Without a caret both are 0 and the whole text is one plain run.
  const std::size_t begin = end - std::min(composing_, end);

  StyledText styled;
  const auto append = [&](std::size_t from, std::size_t to, bool underline) {
    TextRun run = PlainStyle();
    run.Text = text::FromCodePoints(characters.substr(from, to - from));
    run.Underline = underline;
    styled.Append(std::move(run));
  };
  append(0, begin, false);
  append(begin, end, true);
  append(end, characters.size(), false);
  return styled;
}

float FieldText::CaretX(std::size_t caret) const {
  const auto& boxes = Shaped().Characters;
  if (caret < boxes.size()) return boxes[caret].X;
  return boxes.empty() ? 0 : boxes.back().Max().x;
}

std::size_t FieldText::CaretAt(Vector2 screenPoint) const {
  const float x = Unmap(PlaneOf(GetTransform()), screenPoint).value_or(Vector2(0)).x - Origin().x;
  // Counts the characters whose middle lies left of the point, so the right half of a character
  // puts the caret after it.
  return std::ranges::count_if(Shaped().Characters, [x](const Rect& box) { return box.Center().x < x; });
}

Vector2 FieldText::Origin() const {
  const Vector2 aligned = Text::Origin();
  // Centred or right-aligned text that is too wide would begin left of the field; the line starts
  // at the left edge instead.
  return {std::max(aligned.x, Bounds().X) - slide_, aligned.y};
}

Rect FieldText::CaretBox() const {
  const float height = Shaped().Size.y;
  return {Origin().x + CaretX(*caret_), Origin().y - height, kCaretWidth, height};
}

void FieldText::SlideToCaret() {
  const float room = std::max(Bounds().Width - kCaretWidth, 0.f);
  const float x = CaretX(caret_.value_or(0));
  const float overhang = std::max(CaretX(Shaped().Characters.size()) - room, 0.f);
  // With a room of 100, a caret at 130 raises a slide of 0 to 30. The overhang caps it, so a line
  // that got shorter leaves no gap on the right.
  slide_ = std::min(std::clamp(slide_, x - room, x), overhang);
}

void FieldText::BuildMesh(Mesh& mesh) {
  SlideToCaret();
  Text::BuildMesh(mesh);
  if (caret_) mesh.AddQuad(CaretBox());
}

void FieldText::Draw(Pen& pen) const {
  pen.BeginClip(Bounds());
  Text::Draw(pen);
  // It does not blink, so a form that waits for the player needs no repainting.
  if (caret_) pen.Box(CaretBox(), 0, caretColor_);
  pen.EndClip();
}

}  // namespace Orvalis::ui
