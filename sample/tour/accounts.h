#pragma once

#include <string>
#include <string_view>

#include "sample/tour/tour.h"

// What the account chapters share.
namespace Orvalis::sample {

inline constexpr const char* kAgreeButton = "AccountsCanvas/UIWindowDialog/DialogContent/Btns/AgreeBtn";
inline constexpr const char* kDialogText = "AccountsCanvas/UIWindowDialog/DialogContent/Content";
inline constexpr const char* kFirstPassword = "moonlit2024";
inline constexpr const char* kSecondPassword = "hills2025go";
/// A code may be asked for again a minute after the last, also one of an earlier run.
inline constexpr TimeSpan kCodeInterval = TimeSpan::FromSeconds(61);

inline std::string LoginView(std::string_view path) {
  return "AccountLoginView/AccountLoginContent/" + std::string(path);
}

/// Until a code has gone out and the button counts down.
void WaitForCountdown(Tour& tour, const std::string& sendButton);

/// On the login view, with `account` in its field: types the password, agrees to the terms, logs in and waits for the
/// board to greet `account`.
void SignInWithPassword(Tour& tour, const std::string& account, const char* password);

}  // namespace Orvalis::sample
