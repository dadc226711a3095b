#pragma once

#include <string>

#include "orvalis/base/async/task.h"
#include "orvalis/platform/ui/graphics/text.h"

namespace Orvalis::sample {

/// The player's road through the SDK: sign in as a guest or with a phone or e-mail account, read the announcements,
/// buy a lantern where the limits for minors allow it, look at the account, sign out. Once signed in, the player meets
/// the real-name module. It also tells which build of the game logic runs, the packaged one or the patch's.
class NoticeBoard final : public Component {
 private:
  void OnStart() override;
  void PlayAsGuest();
  void PlayWithAccount();
  void OpenAccount();
  void SignOut();
  void BuyLantern();
  static Task<> ShowNotices(Handle<NoticeBoard> self, std::string player);
  static Task<> Pay(Handle<NoticeBoard> self);
  /// The board takes the place of the sign-in form while it is open.
  void Open(bool open);

  Handle<ui::Text> edition_, player_, notices_, lanterns_;
  Handle<SceneObject> board_, form_;

 public:
  static constexpr auto kFields =
      std::tuple{json::Field("edition", &NoticeBoard::edition_), json::Field("player", &NoticeBoard::player_),
                 json::Field("notices", &NoticeBoard::notices_), json::Field("lanterns", &NoticeBoard::lanterns_),
                 json::Field("board", &NoticeBoard::board_),     json::Field("form", &NoticeBoard::form_)};
  static constexpr auto kMessages = std::tuple{
      Message("PlayAsGuest", &NoticeBoard::PlayAsGuest), Message("PlayWithAccount", &NoticeBoard::PlayWithAccount),
      Message("BuyLantern", &NoticeBoard::BuyLantern), Message("OpenAccount", &NoticeBoard::OpenAccount),
      Message("SignOut", &NoticeBoard::SignOut)};

 private:
  int lanternCount_ = 0;
  /// The player whom the board last showed.
  std::string lanternOwner_;
};

}  // namespace Orvalis::sample
