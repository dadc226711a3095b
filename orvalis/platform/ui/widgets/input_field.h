#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/widgets/control.h"
#include "orvalis/platform/ui/widgets/field_text.h"

namespace Orvalis::ui {

/// One line of text that the player edits. Enter goes on to the next field, and Back ends the typing.
class ORVALIS_API InputField : public Control, public TextReceiver {
 public:
  /// For every real change, by the player or by code. A handler may set the text again.
  Event<void(const std::string& text)> Changed;
  /// Enter was pressed.
  Event<> Submitted;

  const std::string& GetText() const { return text_; }
  /// Control characters, such as line breaks, are left out. The caret goes to the end.
  void SetText(std::string_view text);

  /// A masked field shows a dot for each character. Its text reaches neither its label nor the host.
  bool IsMasked() const { return masked_; }
  void SetMasked(bool masked);

  /// Only code can change a read-only field, and it does not take the focus.
  bool IsReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { Change(readOnly_, readOnly); }

  Handle<Text> Label() const { return label_; }
  /// Enabled while there is nothing else to show.
  Handle<Text> Placeholder() const { return placeholder_; }

  bool TakesFocus() const override { return !readOnly_; }
  bool TakesText() const override { return !readOnly_; }
  void OnText(std::string_view text) override;
  void OnComposition(std::string_view text) override;
  void OnPointerDown(const PointerEvent& event) override;

 protected:
  void Activate() override { Focus(); }
  bool OnKey(Key key) override;
  void OnFocusChanged() override;
  bool ShowsFocusRing() const override { return true; }
  void OnEnable() override { Show(); }

 private:
  std::size_t Length() const;
  void MoveCaret(std::size_t caret);
  /// Replaces a range of code points and puts the caret after what was inserted.
  void Replace(std::size_t begin, std::size_t count, const std::u32string& inserted);
  void Submit();
  void Show();

  std::string text_;
  bool masked_ = false;
  bool readOnly_ = false;
  Handle<FieldText> label_;
  Handle<Text> placeholder_;

  std::size_t caret_ = 0;  // In code points.
  std::u32string composition_;

 public:
  static constexpr auto kFields = std::tuple_cat(
      Control::kFields,
      std::tuple{json::Field("text", &InputField::text_), json::Field("masked", &InputField::masked_),
                 json::Field("readOnly", &InputField::readOnly_), json::Field("label", &InputField::label_),
                 json::Field("placeholder", &InputField::placeholder_)});
};

}  // namespace Orvalis::ui
