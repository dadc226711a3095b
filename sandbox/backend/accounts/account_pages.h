#pragma once

#include <mutex>
#include <string>

#include "sandbox/server/server.h"

namespace Orvalis::sandbox {

/// The account web site, on which players bind a phone or an address and delete their account. Its pages are made for
/// a web view that is no browser: where the real site has a form, these have a link that posts the page's message.
///
///     backend.AccountPages.Enter({.Email = "ann@example.com"});
///     player.ClickWords(PageView::kText, "Confirm");
///
/// Safe from any thread.
class AccountPages {
 public:
  /// What the player types into the pages.
  struct Input {
    std::string Phone = "13800138000";
    std::string Email = "player@example.com";
    /// The site refuses the binding, and its link posts the failure.
    bool Refused = false;
  };

  explicit AccountPages(Server& server);

  void Enter(Input input);

 private:
  Input Entered() const;
  std::string BindPage(const std::string& kind, const std::string& field, const std::string& value) const;

  mutable std::mutex mutex_;  // Guards what follows.
  Input input_;
};

}  // namespace Orvalis::sandbox
