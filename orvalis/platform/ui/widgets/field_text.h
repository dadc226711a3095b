#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/graphics/text.h"

namespace Orvalis::ui {

/// The one line of an `InputField`. It shows no markup unless told to, stays inside its rectangle and slides to keep
/// the caret in view. Give it `"wrap": false`.
class ORVALIS_API FieldText final : public Text {
 public:
  /// Reads markup while no caret shows: for a field whose text the game writes, never for what a player types.
  bool IsRichText() const { return richText_; }
  void SetRichText(bool richText) { Restyle(richText_, richText); }

  /// `caret` counts the code points before it; the `composing` ones just before it are underlined.
  void SetCaret(std::optional<std::size_t> caret, std::size_t composing);

  /// The caret position nearest to a point of the screen.
  std::size_t CaretAt(Vector2 screenPoint) const;

  void Draw(Pen& pen) const override;

 private:
  StyledText Style() const override;
  Vector2 Origin() const override;
  void BuildMesh(Mesh& mesh) override;

  void SlideToCaret();
  Rect CaretBox() const;
  /// From the beginning of the line.
  float CaretX(std::size_t caret) const;

  std::optional<std::size_t> caret_;
  std::size_t composing_ = 0;
  bool richText_ = false;
  float slide_ = 0;
  Color caretColor_ = kBlack;

 public:
  static constexpr auto kFields =
      std::tuple_cat(Text::kFields, std::tuple{json::Field("caretColor", &FieldText::caretColor_)});
};

}  // namespace Orvalis::ui
