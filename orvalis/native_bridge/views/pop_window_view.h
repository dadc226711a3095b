#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"

namespace Orvalis::Common::UI {

ORVALIS_ENUM(PopWindowType, std::int32_t, SingleOption, DoubleOption);

/// A window with a title, a text and one or two buttons. A button calls its callback, if it has one, and then closes
/// the window. `CommonUIUtils` makes them.
class ORVALIS_API QVPopWindowView final : public Component {
 public:
  /// Has no effect after the window's first frame, except through `Init`.
  PopWindowType type = PopWindowType::SingleOption;

  void Init(std::string title, std::string content, std::string confirmText, std::string cancelText,
            PopWindowType windowType, std::function<void()> confirmCallbcak = {},
            std::function<void()> cancelCallback = {});

  void SetTitle(std::string title) { title_->SetText(std::move(title)); }
  void SetContent(std::string content) { content_->SetText(std::move(content)); }

  /// Destroys the window, and calls no callback.
  void Close() { Object().Destroy(); }

 private:
  struct Option {
    Handle<ui::Button> Button;
    Handle<ui::Text> Caption;
    std::function<void()> Callback;
  };

  void OnWake() override;
  void OnStart() override { ArrangeButtons(); }

  void Wire(Option& option, std::string_view path);
  void SetButton(std::string confirmText, std::string cancelText);
  void ArrangeButtons();

  Handle<ui::Text> title_;
  Handle<ui::Text> content_;
  Option confirm_;
  Option cancel_;
  float pairedConfirmX_ = 0;
};

}  // namespace Orvalis::Common::UI
