#pragma once

#include <optional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/graphics/graphic.h"
#include "orvalis/platform/ui/graphics/markup.h"

namespace Orvalis::ui {

/// A label. Its mesh has one quad for each character that shows, and none for tags, white space or lines cut off.
///
/// Template fields without an accessor:
///
///   wrap     true unless given: lines break at the rectangle's width
///   markup   true unless given: see `ParseMarkup`. Turn it off for what a player has typed
///   minSize  the font shrinks down to this size to keep the text inside the rectangle
///   cutOff   what does not fit is left out instead of overflowing, though never the first line
///   tagColor what colour tags mark shows in this colour instead of theirs, for texts whose colours were chosen for
///            another background
class ORVALIS_API Text : public Graphic, public Measurable {
 public:
  Text() : Graphic(kBlack) {}

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { Restyle(text_, std::move(text)); }

  float FontSize() const { return size_; }
  void SetFontSize(float size) { Restyle(size_, size); }

  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment) { Restyle(alignment_, alignment); }

  /// A multiple of the font's own.
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { Restyle(lineSpacing_, spacing); }

  /// What the player reads: no tags, and masked where a field masks.
  const StyledText& Shown() const;

  /// The box of a character of `Shown`, in the node's space. Nothing if it is cut off or there is no such character.
  std::optional<Rect> CharacterBox(std::size_t index) const;

  /// Whether all of the text lies within the rectangle.
  bool Fits() const;

  float ContentWidth() const override;
  float ContentHeight() const override;

  void MarkMeshDirty() override;
  void Draw(Pen& pen) const override;

 protected:
  /// What is shown, measured and meshed in place of `GetText()`. Asked again after each `MarkMeshDirty`.
  virtual std::string Markup() const { return text_; }
  virtual StyledText Style() const;
  /// Where the top left corner of `Shaped` lies in the node's space.
  virtual Vector2 Origin() const;

  void BuildMesh(Mesh& mesh) override;

  /// An empty run in the style of untagged text.
  TextRun PlainStyle() const { return {.Color = GetColor().WithAlpha(1), .Bold = bold_}; }
  std::optional<Color> TagColor() const { return tagColor_; }
  const ShapedText& Shaped() const { return *ShapedToFit(); }

 private:
  struct Shaping {
    Vector2 Room{0};
    std::shared_ptr<const ShapedText> Result;
  };

  std::shared_ptr<const ShapedText> Shape(float fontSize, std::optional<float> wrapWidth) const;
  std::optional<float> WrapWidth() const;
  const std::shared_ptr<const ShapedText>& ShapedAtFullSize() const;
  const std::shared_ptr<const ShapedText>& ShapedToFit() const;
  std::size_t ShownLineCount() const;
  std::size_t ShownCharacterCount() const;
  float ShownHeight() const;

  std::string text_;
  float size_ = 24;
  std::optional<float> minSize_;
  float lineSpacing_ = 1;
  Alignment alignment_ = Alignment::TopLeft;
  bool bold_ = false;
  bool wrap_ = true;
  bool markup_ = true;
  bool cutOff_ = false;
  std::optional<Color> tagColor_;

  mutable std::optional<StyledText> shown_;
  mutable std::optional<float> unwrappedWidth_;
  mutable Shaping fullSize_;
  mutable Shaping fitted_;

 public:
  static constexpr auto kFields = std::tuple_cat(
      Graphic::kFields,
      std::tuple{json::Field("text", &Text::text_), json::Field("size", &Text::size_),
                 json::Field("minSize", &Text::minSize_), json::Field("lineSpacing", &Text::lineSpacing_),
                 json::Field("alignment", &Text::alignment_), json::Field("bold", &Text::bold_),
                 json::Field("wrap", &Text::wrap_), json::Field("markup", &Text::markup_),
                 json::Field("cutOff", &Text::cutOff_), json::Field("tagColor", &Text::tagColor_)});
};

}  // namespace Orvalis::ui
