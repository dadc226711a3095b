// From a submitted name and document to a stored record.

#include "orvalis/base/async/combine.h"
#include "orvalis/base/async/timer.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/common/ui_hooks/common_ui_util.h"
#include "orvalis/realname/agent/internal/agent_state.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/net/real_name_api.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/records/real_name_wrapper.h"
#include "orvalis/realname/rules/verify_strategies.h"

namespace Orvalis::RealName {
namespace {

using Common::DialogOption;
using Config::RealNameConfig;
using Net::Err;
using PlayerData::PlayerBirthNameData;
using PlayerData::PlayTimePurchaseData;
using Sundry::AccountFrom;
using Sundry::RealNameSundry;
using UI::CommonUiUtil;
using Utils::TimeUtil;

constexpr TimeSpan kPendingWait = TimeSpan::FromMilliseconds(4000);

std::string WithoutLineBreaks(std::string text) { return text::Replace(text::Replace(text, "\r\n", ""), "\n", ""); }

std::string SetFail() { return Term("realname/set_real_name_fail", "设置实名失败"); }

std::string ChildWarning(bool canPay) {
  if (canPay) {
    return Term(
        "realname/children_verify_warn_content",
        "\r\n实名信息一经填写不能修改，请确认填写的信息无误\r\n按照相关规定，未成年人游玩限制如下：\r\n<color=#"
        "fecd1a>只能在周五、周六、周日和法定节假日的20时至21时进行游戏\r\n其他时段不可进行游戏\r\n未满8周岁的用户不"
        "可进行游戏充值\r\n8-15岁，单次充值限额50元，每月限额200元\r\n16-17岁，单次充值限额100元，每月限额400元</"
        "color>\r\n");
  }
  return Term(
      "realname/children_verify_warn_content_cannot_pay",
      "\r\n实名信息一经填写不能修改，请确认填写的信息无误\r\n按照相关规定，未成年人游玩限制如下：\r\n<color=#fecd1a>"
      "只能在周五、周六、周日和法定节假日的20时至21时进行游戏\r\n其他时段不可进行游戏\r\n不可进行游戏充值</color>\r\n");
}

/// The verification of one submission, which a dialog may hold up until the player answers it.
struct Submission : std::enable_shared_from_this<Submission> {
  std::string Name;
  std::string PersonId;
  Config::IdentifyType Type;
  CompletionSource<RealNameResult> Result;

  void Verify() {
    if (!EasyRealNameAgent::IsChild(Name, PersonId, Type)) return Submit();
    CommonUiUtil::ShowNewDialogWindow(
        detail::State().ShowLoadingTransformParent, Term("realname/tips", "提示"),
        ChildWarning(RealNameConfig::Config()->CanChildrenPay),
        {Term("realname/children_verify_warn_cancel", "重新填写"),
         [self = shared_from_this()] {
           self->Result.SetResult(RealNameResult{false, Term("realname/set_real_name_agin", "请重新输入实名信息")});
         }},
        {Term("realname/children_verify_warn_confirm", "确定"), [self = shared_from_this()] { self->Submit(); }},
        DialogOption::Both);
  }

  void Submit() { Run(shared_from_this()).Forget(); }

  static Task<> Run(std::shared_ptr<Submission> self) {
    const auto owner = detail::State().ShowLoadingTransformParent;
    CommonUiUtil::ShowLoadingWindow(owner, 3, {});
    try {
      const auto strategy = EasyRealNameAgent::IRealNameVerifyStrategy();
      self->Result.SetResult(co_await strategy->VerifyRealName(self->Name, self->PersonId, self->Type));
    } catch (...) {
      // A failing strategy still ends the submission, with its failure.
      self->Result.SetError(std::current_exception());
    }
    CommonUiUtil::HideLoadingWindow(owner);
  }

  void Wait() { WaitForServer(shared_from_this()).Forget(); }

  static Task<> WaitForServer(std::shared_ptr<Submission> self) {
    const RealNameResult waiting{false, Term("realname/waiting_result", "等待实名结果返回中。")};
    co_await EasyRealNameAgent::GetRealNameInfo(
        [self, waiting](const std::exception_ptr&) { self->Result.SetResult(waiting); }, true);
    if (!PlayerBirthNameData::IsPending()) RealNameUiUtil::HideRealNameWindow();
    self->Result.SetResult(waiting);
  }
};

Task<RealNameResult> Verify(std::string name, std::string personId, Config::IdentifyType identifyType) {
  const auto config = RealNameConfig::Config();
  if (config->RealNameInfoFrom == Config::RealNameInfoFrom::Channel) {
    RealNameUiUtil::ShowRealNameWindow("logic");
    co_return RealNameResult{false, Term("realname/try_open_channel_realname_window", "尝试打开渠道实名界面")};
  }
  if (config->RealNameInfoFrom != Config::RealNameInfoFrom::Orvalis) co_return RealNameResult{false, SetFail()};
  if (config->RealNameVerifyType == Config::RealNameVerifyType::ServerCheck &&
      !Common::CommonWrapper::Wrapper()->IsNetworkReachability()) {
    co_return RealNameResult{false, Term("realname/open_net", "请先连接互联网再进行操作")};
  }
  if (text::IsBlank(name)) {
    co_return RealNameResult{false, Term("realname/set_real_name_fail_empty_name", "设置实名失败：请填写有效的姓名。")};
  }
  if (text::IsBlank(personId)) {
    co_return RealNameResult{false,
                             Term("realname/set_real_name_fail_empty_id", "设置实名失败：请填写有效的证件信息。")};
  }
  const auto submission = std::make_shared<Submission>();
  submission->Name = std::move(name);
  submission->PersonId = std::move(personId);
  submission->Type = identifyType;
  if (PlayerBirthNameData::IsPending()) {
    CommonUiUtil::ShowNewDialogWindow(
        detail::State().ShowLoadingTransformParent, Term("realname/tips", "提示"),
        Term("realname/pending_rename_confirm", "当前正在实名中，建议耐心等待实名结果，确定要重新实名吗？"),
        {Term("realname/wait_result", "等待结果"), [submission] { submission->Wait(); }},
        {Term("realname/rename", "重新实名"), [submission] { submission->Verify(); }}, DialogOption::Both);
  } else {
    submission->Verify();
  }
  co_return co_await submission->Result.GetTask();
}

}  // namespace

using detail::State;

Task<RealNameResult> EasyRealNameAgent::VerifyRealNameInfo(std::string name, std::string personId,
                                                           Config::IdentifyType identifyType, Net::ErrorCallback) {
  name = WithoutLineBreaks(std::move(name));
  personId = WithoutLineBreaks(std::move(personId));
  const PlayerData::PlayerType typeBefore = PlayerBirthNameData::PlayerType();
  const bool verifiedBefore = PlayerBirthNameData::IsVerified();
  const std::int32_t ageBefore = PlayerBirthNameData::RealAge();

  const RealNameResult result = co_await Verify(name, personId, identifyType);

  const auto config = RealNameConfig::Config();
  if (PlayerBirthNameData::PlayerType() == PlayerData::PlayerType::Children &&
      typeBefore == PlayerData::PlayerType::Visitor && config->ChildrenAdditionUploadData.need) {
    const DateTime now = RealNameSundry::Now();
    SetPlayedTime(TimeUtil::Subtract2000_01_01Day(now), PlayTimePurchaseData::GetDailyPlayTime(now),
                  PlayTimePurchaseData::GetMonthPay(), {})
        .Forget();
  }
  detail::RaiseLogged("VerifyRealNameResultEvent GiveAwardEvent Get Err:{0}", State().VerifyRealNameResult,
                      VerifyResult{result.Success, result.Message, name, personId, identifyType});
  detail::ShowMsg(result.Message);
  if (result.Success) {
    if (verifiedBefore) {
      detail::RaiseLogged("ChangeRealNameEvent Get Err:{0}", State().ChangeRealName, ageBefore,
                          PlayerBirthNameData::RealAge());
    }
    SetLastLocalTime(RealNameSundry::Now());
    Data::DataHelper::Instance().Save();
    if (PlayerBirthNameData::IsAdult()) PlayTimePurchaseData::CutOffTime();
    PlayerBirthNameData::SetMaxCacheAge(std::max(PlayerBirthNameData::MaxCacheAge(), PlayerBirthNameData::RealAge()));
  }
  co_return result;
}

Task<RealNameResult> EasyRealNameAgent::SetOrvalisRealNameInfo(std::string name, std::string personId,
                                                               AccountFrom accountFrom, std::string accountIdOrDeviceId,
                                                               std::shared_ptr<PlayerBirthNameData> data, bool isForce,
                                                               Net::ErrorCallback expCallback) {
  const auto config = RealNameConfig::Config();
  if (config->RealNameInfoFrom == Config::RealNameInfoFrom::Channel) {
    RealNameUiUtil::ShowRealNameWindow("logic");
    co_return RealNameResult{false, Term("realname/try_open_channel_realname_window", "尝试打开渠道实名界面")};
  }
  if (config->RealNameInfoFrom != Config::RealNameInfoFrom::Orvalis) co_return RealNameResult{};
  co_await Init();
  const SetRealNameResult reply = co_await RealNameApi::Instance().SetRealNameInfo(
      std::move(name), std::move(personId), accountIdOrDeviceId, isForce, expCallback, 2);
  switch (reply.Code) {
    case Err::Success:
      data->Name = "***";
      data->BirthUnix = reply.BirthUnix;
      data->RealNameNetHash = reply.Hash;
      data->IsCopy = false;
      data->RemainModifyTimes = reply.RemainModifyTimes;
      data->DataFrom = PlayerData::DataFrom::OrvalisServer;
      data->OriginUnix = TimeUtil::Unix(RealNameSundry::Now());
      PlayerBirthNameData::Save();
      SolveCopy();
      co_return RealNameResult{true, Term("realname/set_real_name_success", "设置实名成功")};
    case Err::Operate_too_often:
      co_return RealNameResult{
          false, Term("realname/set_real_name_Operate_too_often", "设置实名失败：操作频繁，请稍后重试。")};
    case Err::Invalid:
      co_return RealNameResult{false,
                               Term("realname/set_real_name_fail_invalid", "设置实名失败：请使用有效的身份证信息。")};
    case Err::NRIC_not_match:
      co_return RealNameResult{false,
                               Term("realname/set_real_name_NRIC_not_match", "设置实名失败：请使用有效的身份证信息。")};
    case Err::ThirdParty_err:
      co_return RealNameResult{
          false, Term("realname/set_real_name_fail_third_party_err", "设置实名失败：第三方服务异常，请稍后重试。")};
    case Err::Change_times_max: {
      PlayerBirthNameData::Data()->RemainModifyTimes = reply.RemainModifyTimes;
      PlayerBirthNameData::Save();
      const RealNameResult result{
          false, Term("realname/set_real_name_fail_Change_times_max", "设置实名失败：更改次数已达上限。")};
      if (!PlayerBirthNameData::IsVerified()) co_await GetRealNameInfo(expCallback, false);
      RealNameUiUtil::HideRealNameWindow();
      co_return result;
    }
    case Err::Net_err_try_again: {
      const std::int64_t now = TimeUtil::Unix(RealNameSundry::Now());
      PlayerBirthNameData::Data()->PendingData = {true, now, now};
      PlayerBirthNameData::Save();
      detail::RaiseLogged("EnterPendingEvent Err {0}", State().EnterPending);
      PauseLogic();
      co_await Delay(kPendingWait);
      co_await FinishesWithin(GetRealNameInfo(accountFrom, accountIdOrDeviceId, data, {}, false), kPendingWait);
      ResumeLogic();
      RealNameUiUtil::HideRealNameWindow();
      const auto record = PlayerBirthNameData::Data();
      if (record->GetIsVerified() && !record->PendingData.isPending) {
        co_return RealNameResult{true, Term("realname/set_real_name_success", "设置实名成功")};
      }
      if (!record->GetIsVerified() && !record->PendingData.isPending) co_return RealNameResult{false, SetFail()};
      co_return RealNameResult{false, Term("realname/set_real_name_fail_pending", "实名认证中")};
    }
    default:
      co_return RealNameResult{false, SetFail()};
  }
}

void EasyRealNameAgent::AfterVerifyRealNameResultEvent(VerifyResult result) {
  if (!result.Success) return;
  const CadpaVerdict verdict = CanPlayWithCADPA();
  if (!CheckStrictMode() && !verdict.RefusedByAge) {
    CheckNeedGetServerTime({result.Success, result.Message});
    return;
  }
  const auto config = RealNameConfig::Config();
  const bool quits = config->IsAdditionForceQuit && config->AdditionGotoSceneName.value_or("").empty();
  const std::string exitText = quits ? Term("realname/exit_game", "退出游戏") : "我知道了";
  const auto owner = State().ShowLoadingTransformParent;
  if (verdict.Allowed) {
    // Without a limit there is no time to tell.
    if (!config->IsOpenRealNameTotalFunction || !config->IsOpenPlayTimeAddition || PlayerBirthNameData::IsAdult() ||
        verdict.RemainSeconds == PlayTimePurchaseStrategy::PlayVerdict::kNoLimit) {
      return;
    }
    detail::ShowTimeLeft(verdict.Message, verdict.RemainSeconds);
    return;
  }
  detail::HoldTick();
  const auto reverify = [] {
    detail::ReleaseTick();
    const auto rules = RealNameConfig::Config();
    if (rules->RealNameInfoFrom != Config::RealNameInfoFrom::Orvalis) {
      if (rules->CanChannelPullRealNameWindow) {
        RealNameWrapper::Wrapper()->RequesetChannelRealName();
      } else {
        detail::ShowMsg("请前往渠道用户中心进行实名认证");
      }
    } else if (PlayerBirthNameData::CanChangeRealName()) {
      RealNameUiUtil::ShowRealNameWindow("Tips修改");
    } else {
      detail::ShowMsg("当前实名修改次数已达到上限");
    }
  };
  const auto leave = [] {
    if (RealNameConfig::Config()->IsAdditionForceQuit) {
      CommonUiUtil::OnApplicationQuit();
    } else if (State().Cadpa.HasHandlers()) {
      // What the game does here must not keep the tick held.
      detail::RaiseLogged("CADPAEvent Get Err:{0}", State().Cadpa);
    }
    detail::ReleaseTick();
  };
  CommonUiUtil::ShowNewDialogWindow(
      owner, Term("cadpa_no_play_title", "系统提示"), verdict.Message, {Term("realname/rename", "重新实名"), reverify},
      {exitText, leave}, PlayerBirthNameData::CanChangeRealName() ? DialogOption::Both : DialogOption::OnlyDisAgreeBtn);
}

}  // namespace Orvalis::RealName
