#include "orvalis/native_bridge/views/pop_window_view.h"

namespace Orvalis::Common::UI {
namespace {

/// Where the template has the confirm button in the middle.
constexpr float kLoneConfirmX = -135;

}  // namespace

void QVPopWindowView::OnWake() {
  title_ = Object().Require<ui::Text>("title");
  content_ = Object().Require<ui::Text>("content/Text");
  Wire(confirm_, "content/confirmButton");
  Wire(cancel_, "content/cancelButton");
  pairedConfirmX_ = confirm_.Button->GetTransform().AnchoredPosition().x;
}

void QVPopWindowView::Wire(Option& option, std::string_view path) {
  option.Button = Object().Require<ui::Button>(path);
  option.Caption = option.Button->Object().Require<ui::Text>("Text");
  option.Button->Clicked += [self = Handle(this), &option] {
    if (!self) return;
    // A copy, since the callback may replace itself through `Init`.
    if (const auto callback = option.Callback) callback();
    if (self) self->Close();
  };
}

void QVPopWindowView::Init(std::string title, std::string content, std::string confirmText, std::string cancelText,
                           PopWindowType windowType, std::function<void()> confirmCallbcak,
                           std::function<void()> cancelCallback) {
  SetTitle(std::move(title));
  SetContent(std::move(content));
  SetButton(std::move(confirmText), std::move(cancelText));
  confirm_.Callback = std::move(confirmCallbcak);
  cancel_.Callback = std::move(cancelCallback);
  type = windowType;
  ArrangeButtons();  // A window that opens in the middle of a frame is painted before it starts.
}

void QVPopWindowView::SetButton(std::string confirmText, std::string cancelText) {
  confirm_.Caption->SetText(std::move(confirmText));
  cancel_.Caption->SetText(std::move(cancelText));
}

void QVPopWindowView::ArrangeButtons() {
  const bool lone = type == PopWindowType::SingleOption;
  cancel_.Button->Object().SetActive(!lone);

  Transform& confirm = confirm_.Button->GetTransform();
  Vector3 position = confirm.AnchoredPosition();
  position.x = lone ? kLoneConfirmX : pairedConfirmX_;
  confirm.SetAnchoredPosition(position);
}

}  // namespace Orvalis::Common::UI
