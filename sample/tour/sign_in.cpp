/*
 * Walks the sign-in form from an empty try to a greeting, then turns the device and signs out. The
 * steps share one screen, so their order matters: the server list opened in one is picked from in
 * the next, and the greeting repeats the nickname and server chosen before.
 */
#include "orvalis/base/text/format.h"
#include "sample/game/words.h"
#include "sample/tour/chapters.h"

namespace Orvalis::sample {

void TourSignIn(Tour& tour) {
  const std::string nickname = "小月 Nguyệt";

  tour.Step("Look at the form", [&] { tour.WaitFor("Form"); });
  tour.Step("Try an empty form", [&] {
    tour.Click("Form/SignIn");
    tour.ExpectText("Form/Problem", Translate("Please enter a nickname."));
  });
  tour.Step("Choose a server", [&] {
    tour.Click("Form/Server");
    tour.WaitFor("Item 1");
  });
  tour.Step("Type a nickname and a password", [&] {
    tour.Click("Item 1");
    tour.Fill("Form/Nickname", nickname);
    // Moves the focus on to the password, since the typing below names no field.
    tour.Press(ui::Key::Tab);
    tour.Type("芝麻开门42");
    // Four Chinese characters and two digits give six dots, one a character, not one for each of
    // the 14 UTF-8 bytes.
    tour.ExpectText("Form/Password", "••••••");
  });
  tour.Step("Show the password", [&] {
    tour.Click("Form/ShowPassword");
    tour.ExpectText("Form/Password", "芝麻开门42");
  });
  tour.Step("Sign in", [&] {
    tour.Click("Form/ShowPassword");
    tour.Click("Form/SignIn");
    tour.ExpectText("Greeting",
                    text::Format(Translate("{0},\nyour adventure on {1} begins."), nickname, Translate("Cloud Peak")));
    tour.Expect(!tour.CanClick("Form/Nickname"), "the welcome covers the form");
  });
  tour.Step("Turn the device", [&] {
    tour.Rotate();
    tour.Expect(tour.CanClick("SignOut"), "the button is still in reach");
  });
  tour.Step("Turn it back and sign out", [&] {
    tour.Rotate();
    tour.Press(ui::Key::Back);
    tour.Expect(tour.CanClick("Form/Nickname"), "the back key closes the welcome");
  });
}

}  // namespace Orvalis::sample
