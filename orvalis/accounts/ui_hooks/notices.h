#pragma once

#include <string>
#include <string_view>

#include "orvalis/accounts/ui_hooks/common_ui_util.h"
#include "orvalis/base/api.h"

/// What the account flows share in telling the player how things went. Main thread only.
namespace Orvalis::Services::Accounts {

/// How an operation ended, in words for the player.
struct ORVALIS_API Outcome {
  bool Ok = false;
  /// Localized already. May be empty.
  std::string Message{};

  bool operator==(const Outcome&) const = default;

  /// "(True, message)".
  std::string ToString() const;
};

/// A localization key, and the text that stands in for a missing translation.
struct ORVALIS_API Phrase {
  std::string_view Key;
  std::string_view Default;
  /// For a key that stands for several texts, each with a default of its own: the term that words this one, asked only
  /// when the key itself has no translation, so a game's table that has the key still speaks for them all.
  std::string_view Wording = {};

  /// In the current language.
  std::string Text() const;
};

/// The owners under which windows appear. The bootstrap sets both to the accounts canvas.
struct ORVALIS_API WindowParents {
  Utils::CommonUiUtil::Owner Transform;
  Utils::CommonUiUtil::Owner CloudSave;

  static WindowParents& Instance();
};

/// For four seconds, under the transform parent.
ORVALIS_API void Toast(const std::string& message);

/// Toasts the message and passes the outcome on.
ORVALIS_API Outcome Toasted(Outcome outcome);

/// A dialog that has only its confirm button.
ORVALIS_API void Alert(const Utils::CommonUiUtil::Owner& parent, const Phrase& title, const std::string& content,
                       const Utils::CommonUiUtil::Action& onConfirm = {});

/// The phrases that several flows use.
namespace phrases {
inline constexpr Phrase kConfirm{"cloudsave/confirm", "确定"};
inline constexpr Phrase kCancel{"cloudsave/cancel", "取消"};
inline constexpr Phrase kWarning{"cloudsave/I_mul_tip6", "警告"};
inline constexpr Phrase kLoggedOut{"cloudsave/logout_success", "退出登录成功"};
}  // namespace phrases

}  // namespace Orvalis::Services::Accounts
