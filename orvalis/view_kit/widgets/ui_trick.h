#pragma once

#include <memory>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/input_field.h"

namespace Orvalis::view_kit {

/// A button that shows the password fields it names as plain text, and masks them again on the next click or whenever
/// it is hidden.
class ORVALIS_API UITrick final : public Component {
 public:
  ORVALIS_NESTED_ENUM(State, std::int32_t, Unclick, Clicked);

  State MyState() const { return state_; }
  void SetMyState(State state);

  /// Bound to the button.
  void HandleTrick();
  /// Shows the state without storing it.
  void HandleState(State state);

 private:
  void OnWake() override;
  void OnDisable() override { SetMyState(State::Unclick); }

  std::shared_ptr<const ui::Sprite> unClickSprite_;
  std::shared_ptr<const ui::Sprite> clickSprite_;
  Handle<SceneObject> showOrHideGa_;
  std::vector<Handle<ui::InputField>> fields_;
  Handle<ui::Button> button_;
  Handle<ui::Image> spriteImage_;
  State state_ = State::Unclick;

 public:
  static constexpr auto kFields = std::tuple{json::Field("UnClickSprite", &UITrick::unClickSprite_),
                                             json::Field("ClickSprite", &UITrick::clickSprite_),
                                             json::Field("ShowOrHideGa", &UITrick::showOrHideGa_),
                                             json::Field("ClearOrCipherInputField", &UITrick::fields_),
                                             json::Field("button", &UITrick::button_),
                                             json::Field("SpriteImage", &UITrick::spriteImage_)};
};

}  // namespace Orvalis::view_kit
