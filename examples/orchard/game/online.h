#pragma once

#include <string>
#include <vector>

#include "orvalis/base/async/task.h"

namespace orchard {

/// Signs a guest in through the SDK and gives the player's id. Fails with the backend's reason when it refuses.
Orvalis::Task<std::string> SignInAsGuest();

/// The titles of the announcements that are up now.
Orvalis::Task<std::vector<std::string>> ReadTheNews();

/// What the player's mail held: each letter's title, and the saplings that came attached, which are accepted.
struct Mail {
  std::vector<std::string> Titles;
  int Saplings = 0;
};
Orvalis::Task<Mail> ReadTheMail();

}  // namespace orchard
