/*
 * Keeps the label of a button in the game's UI at the play time left, and toggles the information
 * panel on a click. The view shows itself when it wakes; `InitView` binds the parts and forces a
 * first refresh, and after that every frame's update calls `Refresh`, which limits itself by
 * `time_` and `refreshed_`.
 */
#include "orvalis/realname/views/real_name_info_btn.h"

#include "orvalis/common/time/time_util.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/views/internal/addition_info_view.h"
#include "orvalis/realname/views/internal/view_parts.h"

namespace HostRealName::UI {

using namespace detail;
using Orvalis::RealName::EasyRealNameAgent;
using Orvalis::RealName::PlayerData::PlayerBirthNameData;
using Orvalis::RealName::PlayTimePurchaseStrategy::PlayVerdict;

void RealNameInfoBtn::OnWake() {
  BaseUIView::OnWake();
  BaseUIView::ShowView();
}

void RealNameInfoBtn::InitView() {
  infoBtn_ = Object().GetComponent<Orvalis::ui::Button>();
  resetTimeText_ = Object().Require<Orvalis::ui::Text>("Text");
  // The button may be missing, in which case the label still works; the label is used without a
  // check.
  if (infoBtn_) infoBtn_->Clicked += {Handle(this), &RealNameInfoBtn::ClickRealNameInfoBtn};
  Refresh(true);
  BaseUIView::InitView();
}

void RealNameInfoBtn::Refresh(bool force) {
  const bool counted = Rules()->IsShowCountDown && !PlayerBirthNameData::IsAdult() && !PlayerBirthNameData::IsPending();
  if (!counted) {
    SetShown(resetTimeText_.Get(), false);
    return;
  }
  const float now = Orvalis::GameTime::Current().UnscaledSeconds();
  // With `time_` at 10.0, calls up to 11.0 return and one at 11.1 goes on. `refreshed_` lets the
  // first count through even in the first second, when `now` is still close to the initial 0 of
  // `time_`.
  if (!force && refreshed_ && now - time_ <= 1) return;
  time_ = now;
  refreshed_ = true;
  const std::int64_t remain = EasyRealNameAgent::CanPlay().RemainSeconds;
  // Play without a time limit has no time left to tell.
  if (remain == PlayVerdict::kNoLimit) {
    SetShown(resetTimeText_.Get(), false);
    return;
  }
  SetShown(resetTimeText_.Get(), true);
  resetTimeText_->SetText("剩余时间：" +
                          Orvalis::Utils::TimeUtil::ToReadableString(Orvalis::TimeSpan::FromSeconds(remain)));
}

void RealNameInfoBtn::ClickRealNameInfoBtn() {
  if (AdditionInfoView::IsShowing()) {
    AdditionInfoView::HideInfo();
  } else {
    AdditionInfoView::ShowInfo("UI");
  }
}

}  // namespace HostRealName::UI
