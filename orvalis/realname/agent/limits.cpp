// The answers to "may the player play, may the player pay", and what the player sees when they are no.

#include <algorithm>

#include "orvalis/base/text/format.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/common/ui_hooks/common_ui_util.h"
#include "orvalis/realname/agent/internal/agent_state.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/records/real_name_wrapper.h"

namespace Orvalis::RealName {
namespace {

using Common::DialogOption;
using Config::RealNameConfig;
using PlayerData::PlayerBirthNameData;
using PlayerData::PlayTimePurchaseData;
using PlayTimePurchaseStrategy::PlayVerdict;
using PlayTimePurchaseStrategy::PurchaseVerdict;
using Sundry::RealNameSundry;
using UI::CommonUiUtil;
using Utils::TimeUtil;

constexpr std::int64_t kOneDay = 86400;

std::string PlayOn() { return Term("realname/time_not_use_up", "可继续游玩"); }

bool QuitsOnExit() {
  const auto config = RealNameConfig::Config();
  return config->IsAdditionForceQuit && config->AdditionGotoSceneName.value_or("").empty();
}

bool HasRefusedName(std::string_view name) {
  return std::ranges::any_of(name, [](char c) {
    return c == ' ' || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

/// Whether the submitted person is younger than `limit`. Bad input answers false.
bool IsYoungerThan(std::string_view name, std::string_view personId, Config::IdentifyType identifyType, int limit) {
  if (text::IsBlank(name) || text::IsBlank(personId)) return false;
  if (identifyType == Config::IdentifyType::BirthDay) {
    const std::vector<std::string> parts = text::Split(personId, '/');
    if (parts.size() != 3) return false;
    const auto year = text::ParseNumber<std::int32_t>(parts[0]);
    const auto month = text::ParseNumber<std::int32_t>(parts[1]);
    const auto day = text::ParseNumber<std::int32_t>(parts[2]);
    if (!year || !month || !day || !DateTime::TryCreate(*year, *month, *day)) return false;
    // Calendar years only, as the rules count them.
    const int age = RealNameSundry::Now().Year() - *year;
    return age >= 0 && age < limit;
  }
  if (identifyType == Config::IdentifyType::IdCard) {
    if (HasRefusedName(name)) return false;
    const auto [ok, birthUnix] = RealNameSundry::GetIDCardBirthUnix(personId);
    if (!ok || birthUnix == RealNameSundry::kNoBirthUnix) return false;
    return RealNameSundry::GetAge(TimeUtil::ToDateTime(birthUnix)) < limit;
  }
  return false;
}

}  // namespace

using detail::State;

PlayVerdict EasyRealNameAgent::CanPlay(DateTime now) {
  if (!RealNameConfig::Config()->IsOpenRealNameTotalFunction) return {true, PlayOn(), kOneDay};
  return PlayTimePurchaseStrategy()->CanPlay(now);
}

CadpaVerdict EasyRealNameAgent::CanPlayWithCADPA(DateTime now) {
  const auto config = RealNameConfig::Config();
  CadpaVerdict verdict;
  if (!config->IsOpenRealNameTotalFunction) {
    static_cast<PlayVerdict&>(verdict) = {true, PlayOn(), kOneDay};
    return verdict;
  }
  if (config->IsOpenCADPALimit && PlayerBirthNameData::Age() < static_cast<std::int32_t>(config->AgeOfCADPA)) {
    static_cast<PlayVerdict&>(verdict) = {
        false,
        text::Format(
            Term("realname/CADPA_verify_limit_content",
                 "本游戏暂不支持实名认证为{0}周岁以下的用户登录游玩。{1}周岁及以上的未成年人用户，只能在周五、周六、周"
                 "日和法定节假日的20时至21时进行游戏，其他时间不可进行游戏。"),
            config->AgeOfCADPA, config->AgeOfCADPA),
        0};
    verdict.RefusedByAge = true;
    return verdict;
  }
  static_cast<PlayVerdict&>(verdict) = CanPlay(now);
  return verdict;
}

void EasyRealNameAgent::CheckCADPALimit(RealNameResult result, bool isCalledInternel) {
  if ((!isCalledInternel && !result.Success) || !PlayerBirthNameData::IsVerified()) return;
  const std::string exitText = QuitsOnExit() ? Term("realname/exit_game", "退出游戏") : "我知道了";
  const CadpaVerdict verdict = CanPlayWithCADPA(RealNameSundry::Now());
  if (!CheckStrictMode() && !verdict.RefusedByAge) return;
  const auto owner = State().ShowLoadingTransformParent;
  if (verdict.Allowed) {
    // Without a limit there is no time to tell, and the count of ticks would not hold it.
    if (!detail::CountsPlayTime() || verdict.RemainSeconds == PlayVerdict::kNoLimit) return;
    detail::ShowTimeLeft(verdict.Message, verdict.RemainSeconds);
    return;
  }
  detail::HoldTick();
  const auto reverify = [] {
    detail::ReleaseTick();
    const auto rules = RealNameConfig::Config();
    if (rules->RealNameInfoFrom == Config::RealNameInfoFrom::Channel) {
      if (rules->CanChannelPullRealNameWindow) {
        RealNameWrapper::Wrapper()->RequesetChannelRealName();
      } else {
        detail::ShowMsg("请前往渠道用户中心进行实名认证");
      }
    } else if (rules->RealNameInfoFrom == Config::RealNameInfoFrom::Orvalis) {
      if (PlayerBirthNameData::CanChangeRealName()) {
        RealNameUiUtil::ShowRealNameWindow("Tips修改");
      } else {
        detail::ShowMsg("当前实名修改次数已达到上限");
      }
    }
  };
  const auto leave = [] {
    if (QuitsOnExit()) {
      CommonUiUtil::OnApplicationQuit();
    } else {
      // What the game does here must not keep the tick held.
      detail::RaiseLogged("CADPAEvent Get Err:{0}", State().Cadpa);
    }
    detail::ReleaseTick();
  };
  CommonUiUtil::ShowNewDialogWindow(
      owner, Term("realname/cadpa_no_play_title", "系统提示"), verdict.Message,
      {Term("realname/rename", "重新实名"), reverify}, {exitText, leave},
      PlayerBirthNameData::CanChangeRealName() ? DialogOption::Both : DialogOption::OnlyDisAgreeBtn);
}

PurchaseVerdict EasyRealNameAgent::CanPurchase(float purchaseValue, bool showRealNameWindow) {
  const auto config = RealNameConfig::Config();
  if (!config->IsOpenRealNameTotalFunction) {
    return {true, Term("realname/allow_purchase", "可支付"), PurchaseVerdict::kNoLimit};
  }
  PurchaseVerdict verdict = PlayTimePurchaseStrategy()->CanPurchase(purchaseValue);
  if (!verdict.Allowed && showRealNameWindow) {
    if (!PlayerBirthNameData::IsVerified() && !PlayerBirthNameData::IsPending() &&
        config->RealNameInfoFrom == Config::RealNameInfoFrom::Orvalis) {
      RealNameUiUtil::ShowRealNameWindow("logic");
    }
    RealNameUiUtil::ShowPurchaseAdditionWindow(verdict.Message);
  }
  return verdict;
}

void EasyRealNameAgent::AddPurchase(float purchaseValue, DateTime now) {
  if (now == DateTime()) now = RealNameSundry::Now();
  PlayTimePurchaseData::AddPay(purchaseValue, now);
  if (!RealNameConfig::Config()->ChildrenAdditionUploadData.need ||
      PlayerBirthNameData::PlayerType() != PlayerData::PlayerType::Children) {
    return;
  }
  SetPlayedTime(TimeUtil::Subtract2000_01_01Day(now), PlayTimePurchaseData::GetDailyPlayTime(RealNameSundry::Now()),
                PlayTimePurchaseData::GetMonthPay(), {})
      .Forget();
}

CurrentData EasyRealNameAgent::GetCurrectData() {
  return {PlayerBirthNameData::PlayerType(), CanPlay(RealNameSundry::Now()).RemainSeconds,
          CanPurchase(0, false).Remain};
}

void EasyRealNameAgent::AdditionGotoSceneOrQuit() {
  const std::string scene = RealNameConfig::Config()->AdditionGotoSceneName.value_or("");
  if (scene.empty()) {
    CommonUiUtil::OnApplicationQuit();
  } else {
    CommonUiUtil::OnOpenScene(scene);
  }
}

bool EasyRealNameAgent::IsChild(std::string_view name, std::string_view personId, Config::IdentifyType identifyType) {
  return State().NeedWarChild && IsYoungerThan(name, personId, identifyType, RealNameConfig::Config()->AgeOfAdult);
}

bool EasyRealNameAgent::IsCADPAAllowed(std::string_view name, std::string_view personId,
                                       Config::IdentifyType identifyType) {
  return State().NeedWarCADPA && IsYoungerThan(name, personId, identifyType, RealNameConfig::Config()->AgeOfCADPA);
}

}  // namespace Orvalis::RealName
