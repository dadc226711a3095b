/*
 * Declares the sign-in form as a component whose parts are bound by name. The two tables at the
 * end pair strings with private members, which is how data and messages from outside reach them,
 * so a renamed string must be renamed wherever it is used.
 */
#pragma once

#include "orvalis/platform/ui/widgets/dropdown.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "orvalis/platform/ui/widgets/toggle.h"

namespace Orvalis::sample {

/// A form that greets whoever gives a nickname and a long enough password, and remembers the server they chose.
class SignInScreen final : public Component {
 private:
  void OnStart() override;
  void SignIn();
  void SignOut();

  Handle<ui::InputField> nickname_, password_;
  Handle<ui::Toggle> showPassword_;
  Handle<ui::Dropdown> server_;
  Handle<ui::Text> problem_, greeting_;
  // Its active state doubles as the signed-in flag: there is no other record of it, and the back
  // press reads it.
  Handle<SceneObject> welcome_;

 public:
  static constexpr auto kFields = std::tuple{json::Field("nickname", &SignInScreen::nickname_),
                                             json::Field("password", &SignInScreen::password_),
                                             json::Field("showPassword", &SignInScreen::showPassword_),
                                             json::Field("server", &SignInScreen::server_),
                                             json::Field("problem", &SignInScreen::problem_),
                                             json::Field("greeting", &SignInScreen::greeting_),
                                             json::Field("welcome", &SignInScreen::welcome_)};
  // Neither method takes arguments; SignIn is also called directly when the password is submitted.
  static constexpr auto kMessages =
      std::tuple{Message("SignIn", &SignInScreen::SignIn), Message("SignOut", &SignInScreen::SignOut)};
};

}  // namespace Orvalis::sample
