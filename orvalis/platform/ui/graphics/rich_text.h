#pragma once

#include <memory>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/input/handlers.h"

namespace Orvalis::ui {

/// Rewrites a text before its markup is read.
class ORVALIS_API TextPreprocessor {
 public:
  virtual ~TextPreprocessor() = default;

  virtual std::string Preprocess(std::string_view text) = 0;
};

/// A text whose `<link=id>` tags can be clicked.
class ORVALIS_API RichText : public Text, public ClickHandler {
 public:
  Event<void(const TextLink& link)> LinkClicked;

  const std::shared_ptr<TextPreprocessor>& Preprocessor() const { return preprocessor_; }
  void SetPreprocessor(std::shared_ptr<TextPreprocessor> preprocessor) {
    Restyle(preprocessor_, std::move(preprocessor));
  }

  /// The link that has a character at this point of the screen.
  std::optional<TextLink> LinkAt(Vector2 screenPoint) const;

  /// Raises `LinkClicked` if a link was hit.
  void OnClick(const PointerEvent& event) override;

 protected:
  std::string Markup() const override { return preprocessor_ ? preprocessor_->Preprocess(GetText()) : GetText(); }
  StyledText Style() const override { return ParseMarkup(Markup(), PlainStyle(), linkColor_, TagColor()); }

 private:
  std::shared_ptr<TextPreprocessor> preprocessor_;
  std::optional<Color> linkColor_;

 public:
  static constexpr auto kFields =
      std::tuple_cat(Text::kFields, std::tuple{json::Field("linkColor", &RichText::linkColor_)});
};

}  // namespace Orvalis::ui
