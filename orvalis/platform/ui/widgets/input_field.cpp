/*
 * Keeps the edited text, the caret and the input method's unfinished composition, and shows them
 * through a label. Typing, deleting and `SetText` all go through `Replace`, which stores the text,
 * moves the caret and then raises `Changed`; `MoveCaret` keeps the caret within the text and calls
 * `Show`. The composition is never part of `text_`: `Show` inserts it at the caret for display
 * alone.
 */
#include "orvalis/platform/ui/widgets/input_field.h"

#include <algorithm>
#include <utility>

#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/ui/internal/keyboard.h"

namespace Orvalis::ui {
namespace {

using internal::Keyboard;

constexpr char32_t kMask = U'•';

// Besides the ASCII and C1 control characters, this catches the Unicode line and paragraph
// separators, which would also break the line.
bool IsControl(char32_t c) { return c < U' ' || (c >= 0x7F && c <= 0x9F) || c == U'\u2028' || c == U'\u2029'; }

std::u32string OneLine(std::string_view text) {
  std::u32string characters = text::ToCodePoints(text);
  std::erase_if(characters, IsControl);
  return characters;
}

}  // namespace

std::size_t InputField::Length() const { return text::ToCodePoints(text_).size(); }

void InputField::SetText(std::string_view text) {
  // A change handler that hands the same text back must not throw the caret to the end.
  if (text == text_) return;
  composition_.clear();
  Replace(0, Length(), OneLine(text));
}

void InputField::SetMasked(bool masked) {
  if (Change(masked_, masked)) Show();
}

void InputField::OnText(std::string_view text) {
  composition_.clear();
  Replace(caret_, 0, OneLine(text));
}

void InputField::OnComposition(std::string_view text) {
  composition_ = OneLine(text);
  Show();
}

void InputField::OnPointerDown(const PointerEvent& event) {
  // During a composition the label holds characters that `text_` lacks, so its caret positions
  // would not fit the text.
  if (HasFocus() && label_ && composition_.empty()) MoveCaret(label_->CaretAt(event.Position));
}

void InputField::OnFocusChanged() {
  composition_.clear();
  MoveCaret(Length());
}

bool InputField::OnKey(Key key) {
  if (key == Key::Tab || key == Key::BackTab) return false;
  // While an input method composes, the keys are its own.
  if (!composition_.empty()) return true;

  switch (key) {
    case Key::Backspace:
      if (caret_ > 0) Replace(caret_ - 1, 1, {});
      return true;
    case Key::Delete:
      // At the end of the text there is nothing to remove, so the text stays equal and `Changed`
      // is not raised.
      Replace(caret_, 1, {});
      return true;
    case Key::Left:
      if (caret_ > 0) MoveCaret(caret_ - 1);
      return true;
    case Key::Right:
      // `MoveCaret` stops this at the end of the text.
      MoveCaret(caret_ + 1);
      return true;
    case Key::Home:
      MoveCaret(0);
      return true;
    case Key::End:
      MoveCaret(Length());
      return true;
    case Key::Enter:
      Submit();
      return true;
    case Key::Back:
      Keyboard::Current().SetFocus(nullptr);
      return true;
    default:
      return false;
  }
}

void InputField::Submit() {
  Submitted.Raise();
  // A handler of `Submitted` may have moved the focus already, and that choice stands.
  if (HasFocus()) Keyboard::Current().FocusNextField();
}

void InputField::MoveCaret(std::size_t caret) {
  caret_ = std::min(caret, Length());
  Show();
}

void InputField::Replace(std::size_t begin, std::size_t count, const std::u32string& inserted) {
  const std::string edited = text::FromCodePoints(text::ToCodePoints(text_).replace(begin, count, inserted));
  const bool changed = std::exchange(text_, edited) != edited;
  MoveCaret(begin + inserted.size());
  // Raised last, when text, caret and label agree. The handler gets the local copy, which stays
  // the same even if it sets the text again.
  if (changed) Changed.Raise(edited);
}

void InputField::Show() {
  // Inserting needs a caret no greater than the length, which `MoveCaret` ensures.
  std::u32string shown = text::ToCodePoints(text_).insert(caret_, composition_);
  if (masked_) std::ranges::fill(shown, kMask);
  if (placeholder_) placeholder_->SetEnabled(shown.empty());
  if (!label_) return;
  label_->SetText(text::FromCodePoints(shown));
  // The label's caret stands after the composition: a caret of 3 with 2 composing characters
  // becomes 5.
  label_->SetCaret(HasFocus() ? std::optional(caret_ + composition_.size()) : std::nullopt, composition_.size());
}

}  // namespace Orvalis::ui
