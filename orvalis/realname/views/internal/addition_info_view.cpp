/*
 * Runs the panel that describes the real-name record and lets the player change, refetch or clear
 * it. Opening stores the caller's tag, writes the text and then shows the view; a timer rewrites
 * the text later. Clicks are wired once during initialisation, and the rules read at that moment
 * decide whether the two maintenance gestures exist. The showing flag and the two events are
 * shared through the Runtime and not held by the view. Callbacks that may outlive the view hold a
 * handle and test it before touching the panel.
 */
#include "orvalis/realname/views/internal/addition_info_view.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/common/input/frequent_check_util.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/views/internal/host_real_name_ui_util.h"
#include "orvalis/realname/views/internal/view_parts.h"

namespace HostRealName::UI {
namespace {

using namespace detail;
using Orvalis::RealName::EasyRealNameAgent;
using Orvalis::RealName::RealNameUiUtil;
using Orvalis::RealName::Term;
using Orvalis::RealName::Config::RealNameInfoFrom;
using Orvalis::RealName::PlayerData::PlayerBirthNameData;
using Orvalis::RealName::PlayerData::PlayTimePurchaseData;
using Orvalis::Utils::FrequentCheckUtil;
using Orvalis::Utils::TimeUtil;

struct InfoStatics {
  // Changed as the last step of ShowView and HideView, so a handler of AfterShow still reads false
  // and one of AfterHide still reads true.
  bool IsShowing = false;
  Orvalis::Event<void()> AfterShow;
  Orvalis::Event<void()> AfterHide;
};

InfoStatics& Statics() { return Orvalis::Runtime::Current().Slot<InfoStatics>(); }

// Setting the limit, counting taps and clearing the count must use this same tag, or they would
// work on different counters.
const std::string kTag(AdditionInfoView::ForceFetchRealNameDataTag);

std::string Readable(std::int64_t seconds) {
  return TimeUtil::ToReadableString(Orvalis::TimeSpan::FromSeconds(seconds));
}

std::string StatusText() {
  if (!PlayerBirthNameData::IsVerified()) return "未实名认证";
  if (PlayerBirthNameData::IsAdult()) return "正常";
  return "未成年用户，只能在周五、周六、周日和法定节假日的20时至21时进行游戏";
}

/// The first character of a name, then a star for each further one.
std::string MaskedName(const std::string& name) {
  // Works on code points, so a multi-byte character is not cut: "王小明" becomes "王**". The name must
  // not be empty, as the size minus one would wrap around; IdentityText rules that out before
  // calling.
  const std::u32string characters = Orvalis::text::ToCodePoints(name);
  return Orvalis::text::FromCodePoints(characters.substr(0, 1)) + std::string(characters.size() - 1, '*');
}

}  // namespace

Orvalis::Event<void()>& AdditionInfoView::AfterShowView() { return Statics().AfterShow; }
Orvalis::Event<void()>& AdditionInfoView::AfterHideView() { return Statics().AfterHide; }
bool AdditionInfoView::IsShowing() { return Statics().IsShowing; }

Orvalis::Handle<AdditionInfoView> AdditionInfoView::ShowInfo(const std::string& calledFrom) {
  const Handle<AdditionInfoView> panel = HostRealNameUiUtil::GetView<AdditionInfoView>();
  panel->calledFrom_ = calledFrom;
  panel->ShowView();
  return panel;
}

Orvalis::Handle<AdditionInfoView> AdditionInfoView::HideInfo() {
  const Handle<AdditionInfoView> panel = HostRealNameUiUtil::GetView<AdditionInfoView>();
  panel->HideView();
  return panel;
}

void AdditionInfoView::InitView() {
  BaseUIView::InitView();
  using View = AdditionInfoView;
  // The description node is bound twice, once as a button for taps and once as the long-touch
  // part.
  static constexpr auto kParts = std::tuple{
      Part("panel/info/desc", &View::describeBgBtn_), Part("panel/info/desc/text", &View::decribeText_),
      Part("panel/info/desc", &View::longTouch_).Added(), Part("panel/info/btn_group/btn", &View::reVerifyRealNameBtn_),
      Part("panel/title/btn", &View::exitBtn_)};
  BindParts(*this, kParts);
  const Handle self(this);
  exitBtn_->Clicked += [self] {
    if (self) self->HideView();
  };
  reVerifyRealNameBtn_->Clicked += {self, &AdditionInfoView::ClickReVerifyRealNameBtn};

  // These rules are read once, so rules installed later do not add or remove the gestures of a
  // view already initialised.
  const auto rules = Rules();
  // Records that the channel keeps are not this device's to refetch or forget.
  if (rules->RealNameInfoFrom != RealNameInfoFrom::Orvalis) return;
  if (rules->CanRefreshRealNameByInfoView) {
    // The limit is set before the click handler is attached, so the first tap is already counted
    // under it.
    FrequentCheckUtil::FreshFreezeTime(kTag, 2, 0.1f, 5000, 10, 20);
    describeBgBtn_->Clicked += {self, &AdditionInfoView::TapDescription};
  }
  if (rules->CanClearCacheByInfoView) {
    longTouch_->SetThreshold(10);
    longTouch_->onLongTouch = [self](bool longTouched) {
      if (self) self->OnLongTouch(longTouched);
    };
  }
}

void AdditionInfoView::ShowView(const HostCommon::UI::ViewArguments& objects) {
  // Written before the view is shown, so the panel does not open with the text of an earlier
  // showing.
  RefleshData();
  BaseUIView::ShowView(objects);
  AfterShowView().Raise();
  HostCommon::UI::ViewManager::PushView(Handle<HostCommon::UI::IView>(this));
  Statics().IsShowing = true;
}

void AdditionInfoView::HideView(const HostCommon::UI::ViewArguments& objects) {
  BaseUIView::HideView(objects);
  AfterHideView().Raise();
  HostCommon::UI::ViewManager::RemoveView(Handle<HostCommon::UI::IView>(this));
  Statics().IsShowing = false;
}

void AdditionInfoView::OnUpdate() {
  time_ += Orvalis::GameTime::Current().DeltaSeconds();
  // The count restarts from zero and drops the excess: 29.9 plus 0.2 gives 30.1, which refreshes
  // and sets 0. ShowView does not reset it, so the first refresh after opening can come sooner
  // than a full interval.
  if (time_ > RefleshUIInterval) {
    time_ = 0;
    RefleshData();
  }
}

std::string AdditionInfoView::IdentityText() {
  if (!PlayerBirthNameData::IsVerified()) return "未登记";
  const auto group = [](bool adult) { return std::string(adult ? "成年" : "未成年"); };
  // Outside the editor and development builds only the age group is shown, worked out from the age
  // and the adult age of the rules.
  if (!Orvalis::device::IsEditor() && !Orvalis::device::IsDevelopmentBuild()) {
    return group(PlayerBirthNameData::Age() >= Rules()->AgeOfAdult);
  }
  const std::string& name = PlayerBirthNameData::Data()->Name;
  // A record without a name shows just the group, which also keeps the empty name away from
  // MaskedName.
  if (name.empty()) return group(PlayerBirthNameData::IsAdult());
  // For "王小明", aged 30 and counted as an adult, this gives "内网：王**(30周岁)  外网：成年".
  return "内网：" + MaskedName(name) + "(" + std::to_string(PlayerBirthNameData::Age()) + "周岁)  外网：" +
         group(PlayerBirthNameData::IsAdult());
}

void AdditionInfoView::RefleshData() {
  const auto rules = Rules();
  std::string text;
  // Tested first, so a pending record shows the waiting text even if it also counts as verified.
  if (PlayerBirthNameData::IsPending()) {
    text = "实名认证中，请耐心等待实名结果。";
  } else if (PlayerBirthNameData::IsVerified()) {
    const bool adult = PlayerBirthNameData::IsAdult();
    text = "实名信息：" + IdentityText() + "\n";
    // Play time needs both a minor and the open play-time rule; the month's spending below needs
    // only a minor.
    if (!adult && rules->IsOpenPlayTimeAddition) {
      text += "今日累计时间：" + Readable(PlayTimePurchaseData::GetDailyPlayTime()) + "\n";
    }
    if (!adult) text += "本月累计消费：" + Orvalis::text::ToText(PlayTimePurchaseData::GetMonthPay(0), "") + "元\n";
    text += StatusText();
  } else {
    text = "限制内容：您尚未进行实名认证，不能进行游戏体验、充值和付费消费。";
    if (rules->RealNameInfoFrom == RealNameInfoFrom::Channel) {
      text += "\n<color=#ec4646>请前往渠道用户中心进行实名认证</color>";
    }
  }
  decribeText_->SetText(std::move(text));
  // The button follows the same test that its click handler repeats, since the answer may change
  // between two refreshes.
  SetShown(reVerifyRealNameBtn_.Get(), PlayerBirthNameData::CanChangeRealName());
  SetCaption(reVerifyRealNameBtn_, ChangeCaption());
}

void AdditionInfoView::ClickReVerifyRealNameBtn() {
  if (PlayerBirthNameData::CanChangeRealName()) {
    // The panel leaves the view stack before the real-name window opens, so the two are not
    // stacked.
    HideView();
    RealNameUiUtil::ShowRealNameWindow(calledFrom_);
    return;
  }
  // Reached when the record cannot be changed: a channel's player is sent to the channel, and the
  // module's own player is told the limit is used up. Other sources get no response.
  const auto from = Rules()->RealNameInfoFrom;
  if (from == RealNameInfoFrom::Channel) {
    AskChannel();
  } else if (from == RealNameInfoFrom::Orvalis) {
    Toast("当前实名修改次数已达到上限");
  }
}

void AdditionInfoView::TapDescription() {
  // The limiter is used the other way round here: reaching its limit is what opens the dialog, and
  // taps below it do nothing.
  if (!FrequentCheckUtil::CheckFrequent(kTag).Locked) return;
  // The next tap starts a new count.
  FrequentCheckUtil::GetDateCache(kTag).clear();
  const Handle self(this);
  Dialog(Term("realname/I_mul_tip6", "警告"), Term("realname/need_refresh_realname", "请问是否要刷新实名信息？"),
         [self] { ReFetch(self).Forget(); });
}

// Static, with the handle taken by value, so the coroutine can finish after the view is gone. The
// toast then still appears and only the panel's refresh is skipped.
Orvalis::Task<> AdditionInfoView::ReFetch(Orvalis::Handle<AdditionInfoView> self) {
  const Orvalis::RealName::RealNameResult result = co_await EasyRealNameAgent::GetRealNameInfo({}, true);
  // Read after the fetch has returned, so it describes the record as it stands then and not the
  // one before the request.
  const std::string status = !PlayerBirthNameData::IsVerified() ? Term("realname/not_verify", "未认证")
                             : PlayerBirthNameData::IsAdult()   ? Term("realname/adult", "成年人")
                                                                : Term("realname/children", "未成年");
  if (self) self->RefleshData();
  if (result.Success) {
    Toast(Term("realname/refresh_name_suc", "刷新实名成功") + "：" + status);
  } else {
    Toast(Term("realname/refresh_name_fail", "刷新实名失败"));
  }
}

void AdditionInfoView::OnLongTouch(bool longTouched) {
  // The release after a long press says nothing new.
  if (!longTouched) return;
  const Handle self(this);
  Dialog(Term("realname/I_mul_tip6", "警告"),
         Term("realname/clean_cache", "是否要清空本地实名数据？重启游戏后会再次尝试获取实名数据。"), [self] {
           PlayerBirthNameData::Clear();
           // Saving right after clearing carries the emptied records to storage; without it the
           // old ones could return at the next start. Both steps run even if the view no longer
           // exists.
           PlayerBirthNameData::Save();
           Toast(Term("realname/clean_cache_suc", "实名数据清空成功"));
           if (self) self->RefleshData();
         });
}

}  // namespace HostRealName::UI
