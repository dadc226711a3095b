// Keeps the account's record, the device's record and the server's in step.

#include "orvalis/base/async/combine.h"
#include "orvalis/base/text/format.h"
#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/common/ui_hooks/common_ui_util.h"
#include "orvalis/realname/agent/internal/agent_state.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/net/real_name_api.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/records/real_name_wrapper.h"

namespace Orvalis::RealName {
namespace {

using Config::RealNameConfig;
using Net::Err;
using PlayerData::PlayerBirthNameData;
using Sundry::AccountFrom;
using Sundry::RealNameSundry;
using Utils::TimeUtil;

std::int64_t NowUnix() { return TimeUtil::Unix(RealNameSundry::Now()); }

/// Copying between the two records is allowed and meaningful.
bool MayCopy() {
  const auto config = RealNameConfig::Config();
  return config->RealNameInfoFrom == Config::RealNameInfoFrom::Orvalis &&
         RealNameWrapper::Wrapper()->OrvalisAccountHasLogin() && config->IsOpenRealNameTotalFunction &&
         !config->LimitRealNameDataCopy;
}

// Only the name, the birth and its fetch time move over. The source, the pending state and the
// remaining changes stay the receiver's own. IsCopy stays set until a server reply fills the
// record and clears it.
void CopyBirth(const PlayerBirthNameData& from, PlayerBirthNameData& to) {
  to.Name = from.Name;
  to.BirthUnix = from.BirthUnix;
  to.IsCopy = true;
  to.OriginUnix = from.OriginUnix;
}

/// The birth time that decides who is older. One that names no date never wins.
std::int64_t Eldest(const PlayerBirthNameData& record) {
  // Smaller means older, and a birth before 1970 is negative and still compares correctly. The
  // callers use a strict less-than, so equal births cause no copy.
  return record.GetBirthday() == PlayerBirthNameData::DefaultBirthDay() ? PlayerBirthNameData::DefaultBirthUnix
                                                                        : record.BirthUnix;
}

// Wraps a known result as a task, so that DealDeviceAndAccountRealName can wait for both records
// in one way even if one needs no request.
Task<RealNameResult> Settled(RealNameResult result) { co_return result; }

bool WantsHistory() {
  return RealNameConfig::Config()->ChildrenAdditionUploadData.need &&
         PlayerBirthNameData::PlayerType() == PlayerData::PlayerType::Children;
}

}  // namespace

using detail::State;

Task<RealNameResult> EasyRealNameAgent::GetRealNameInfo(Net::ErrorCallback expCallback, bool isShowMsg) {
  const auto [from, id] = RealNameSundry::AccountId();
  // The record is picked when the call is made, together with the account it belongs to. An answer
  // that arrives after a change of player still goes to the record it was asked for.
  return GetRealNameInfo(from, id, PlayerBirthNameData::Data(), std::move(expCallback), isShowMsg);
}

Task<RealNameResult> EasyRealNameAgent::GetDeviceRealNameInfo(Net::ErrorCallback expCallback, bool isShowMsg) {
  return GetRealNameInfo(AccountFrom::DeviceId, Common::CommonWrapper::Wrapper()->ChannelName_DeviceId(),
                         PlayerBirthNameData::DeviceRealNameData(), std::move(expCallback), isShowMsg);
}

Task<RealNameResult> EasyRealNameAgent::GetRealNameInfo(AccountFrom accountFrom, std::string accountIdOrDeviceId,
                                                        std::shared_ptr<PlayerBirthNameData> data,
                                                        Net::ErrorCallback expCallback, bool isShowMsg) {
  // Drops the server's code, which Refetch needs to tell "no such record" from "no answer"; other
  // callers get by with success or failure.
  co_return (co_await detail::Fetch(accountFrom, std::move(accountIdOrDeviceId), std::move(data),
                                    std::move(expCallback), isShowMsg))
      .Result;
}

Task<detail::FetchOutcome> detail::Fetch(AccountFrom accountFrom, std::string accountIdOrDeviceId,
                                         std::shared_ptr<PlayerBirthNameData> data, Net::ErrorCallback expCallback,
                                         bool isShowMsg) {
  using Agent = EasyRealNameAgent;
  RealNameResult result;
  // Stays like this where no server is asked, so channel mode can never look like an answer from
  // the server.
  Err code = Err::ConnectError;
  GetRealNameOutcome outcome{accountFrom, accountIdOrDeviceId};
  const auto config = RealNameConfig::Config();
  if (config->RealNameInfoFrom == Config::RealNameInfoFrom::Orvalis) {
    if (isShowMsg) UI::CommonUiUtil::ShowLoadingWindow(State().ShowLoadingTransformParent, 3, {});
    co_await Agent::Init();
    const GetRealNameResult reply =
        co_await RealNameApi::Instance().GetRealNameInfo(accountIdOrDeviceId, std::move(expCallback), 2);
    code = reply.Code;
    // Read before the record is changed, since both branches below compare the old state with the
    // reply.
    const bool wasPending = data->PendingData.isPending;
    if (reply.Code == Err::Success) {
      // Stars stand in for the name; the birth and the hash are what the reply contributes.
      data->Name = "***";
      data->BirthUnix = reply.BirthUnix;
      data->RealNameNetHash = reply.Hash;
      data->IsCopy = false;
      data->RemainModifyTimes = reply.RemainModifyTimes;
      data->DataFrom = PlayerData::DataFrom::OrvalisServer;
      outcome.BirthUnix = reply.BirthUnix;
      outcome.RemainModifyTimes = reply.RemainModifyTimes;
      data->OriginUnix = NowUnix();
      // The verification was pending and has now passed. A pause set while waiting for it, as in
      // SolveMaxPendingEvent, can end here.
      if (wasPending && !reply.Pending) {
        ShowMsg(Term("realname/pending_suc", "实名中信息认证成功"));
        Agent::ResumeLogic();
      }
      // The time the pending state began is kept, while the last request is stamped now, so
      // SolvePending waits a full interval from this reply.
      data->PendingData = {reply.Pending, data->PendingData.pendingUnix, NowUnix()};
      PlayerBirthNameData::Save();
      result = {true, Term("realname/get_real_name_success", "获取实名成功")};
    } else {
      // Not_found for a pending record means that the verification was turned down, so the record
      // is emptied. Other errors leave it pending, and SolvePending asks again later.
      if (reply.Code == Err::Not_found && wasPending) {
        data->ClearData();
        PlayerBirthNameData::Save();
        ShowMsg(Term("realname/pending_fail_rename", "实名中信息认证失败，请重新进行实名认证。"));
      }
      result = {false, Term("realname/get_real_name_fail", "获取实名失败")};
    }
    if (isShowMsg) UI::CommonUiUtil::HideLoadingWindow(State().ShowLoadingTransformParent);
  } else if (config->RealNameInfoFrom == Config::RealNameInfoFrom::Channel) {
    const auto wrapper = RealNameWrapper::Wrapper();
    if (wrapper->IsHasChannelRealNameData()) {
      result = {true, Term("realname/already_get_channel_realname", "已经获取渠道实名信息")};
    } else {
      // Only asks the channel. The answer arrives later through OnFetchChannelRealNameDataSuccess,
      // so this call reports failure for now.
      wrapper->RequesetChannelRealName();
      result = {false, Term("realname/getting_channel_realname", "正在获取渠道实名信息")};
    }
  }
  if (isShowMsg) ShowMsg(result.Message);
  outcome.Success = result.Success;
  // Raised for success and failure alike, after the record has been saved, so handlers find the
  // final state.
  RaiseLogged("GetRealNameEvent Get Err:{0}", State().GetRealName, outcome);
  co_return FetchOutcome{result, code};
}

Task<RealNameResult> EasyRealNameAgent::SetRealNameInfoByAccountIdOrDeviceId(std::string fromAccountIdOrDeviceId,
                                                                             Net::ErrorCallback expCallback) {
  return SetRealNameInfoByAccountIdOrDeviceId(std::move(fromAccountIdOrDeviceId), PlayerBirthNameData::Data(),
                                              std::move(expCallback));
}

Task<RealNameResult> EasyRealNameAgent::SetRealNameInfoByAccountIdOrDeviceId(std::string fromAccountIdOrDeviceId,
                                                                             std::shared_ptr<PlayerBirthNameData> data,
                                                                             Net::ErrorCallback expCallback) {
  // The account's id is read after this wait, so the copy goes to whoever is the player by then.
  co_await Init();
  const CopyRealNameResult reply = co_await RealNameApi::Instance().SetRealNameInfoByAccountIdOrDeviceId(
      std::move(fromAccountIdOrDeviceId), RealNameSundry::AccountId().Id, std::move(expCallback), 2);
  RealNameResult result;
  if (reply.Code == Err::Success) {
    data->Name = "***";
    data->IsCopy = false;
    // No hash is taken from this reply, and the earlier one must not stand beside a birth it was
    // not issued for.
    data->RealNameNetHash = 0;
    data->BirthUnix = reply.BirthUnix;
    data->RemainModifyTimes = reply.RemainModifyTimes;
    data->DataFrom = PlayerData::DataFrom::OrvalisServer;
    data->OriginUnix = NowUnix();
    PlayerBirthNameData::Save();
    result = {true, Term("realname/set_real_name_success", "设置实名成功")};
  } else {
    result = {false, Term("realname/set_real_name_fail", "设置实名失败")};
  }
  detail::ShowMsg(result.Message);
  co_return result;
}

void EasyRealNameAgent::SolveCopy() {
  if (!MayCopy()) return;
  const auto device = PlayerBirthNameData::DeviceRealNameData();
  const auto account = PlayerBirthNameData::Data();
  // The older birth wins. With 100 for the account and 200 for the device, the device takes 100,
  // and the second test then finds them equal and does nothing. An unverified device takes the
  // account's record without a comparison.
  if (!device->GetIsVerified() || Eldest(*account) < Eldest(*device)) {
    CopyBirth(*account, *device);
    PlayerBirthNameData::Save();
  }
  // The other direction needs the configuration's consent. With 200 for the account and 100 for
  // the device, the first copy is skipped and the account takes 100 here.
  if (device->GetIsVerified() && Eldest(*device) < Eldest(*account) &&
      RealNameConfig::Config()->IsSolveDeviceWithAccountCopy) {
    CopyBirth(*device, *account);
    PlayerBirthNameData::Save();
  }
}

Task<> EasyRealNameAgent::TrySolveDeviceRealName2Account() {
  if (!MayCopy()) co_return;
  const auto device = PlayerBirthNameData::DeviceRealNameData();
  if (!device->GetIsVerified()) co_return;
  // A record the server knows is copied by the server, so that both sides agree. One typed in
  // locally is unknown there and is copied here. A server record still pending matches neither
  // branch and waits for its result.
  if (device->DataFrom == PlayerData::DataFrom::OrvalisServer && !device->PendingData.isPending) {
    const RealNameResult result = co_await SetRealNameInfoByAccountIdOrDeviceId(
        PlayerBirthNameData::DeviceRealNameDataKey(), Net::ErrorCallback{});
    detail::LogInfo(text::Format("TrySolveDeviceRealName2Account {0} {1}", result.Success, result.Message));
  } else if (device->DataFrom == PlayerData::DataFrom::Local) {
    CopyBirth(*device, *PlayerBirthNameData::Data());
    PlayerBirthNameData::Save();
  }
}

Task<> EasyRealNameAgent::DealDeviceAndAccountRealName() {
  if (!MayCopy()) co_return;
  const bool adult = PlayerBirthNameData::IsAdult();
  // A verified adult's record needs no new answer, so a ready result takes the place of the
  // request.
  Task<RealNameResult> account = PlayerBirthNameData::IsVerified() && adult ? Settled({true, {}}) : GetRealNameInfo();
  Task<RealNameResult> device = PlayerBirthNameData::DeviceRealNameData()->GetIsVerified() && adult
                                    ? Settled({true, {}})
                                    : GetDeviceRealNameInfo();
  const std::vector<RealNameResult> results = co_await WhenAll(std::vector{std::move(account), std::move(device)});
  // The results keep the order of the tasks, so the first is the account's. It alone decides; a
  // failed device request changes nothing here.
  if (results[0].Success) {
    RealNameUiUtil::HideRealNameWindow();
    SolveCopy();
  } else {
    co_await TrySolveDeviceRealName2Account();
  }
  // Asked last, because the steps above can change whether the player counts as a child.
  if (WantsHistory()) co_await GetHistoryPlayTimePurchaseData();
}

Task<> EasyRealNameAgent::CheckRealName() {
  const auto config = RealNameConfig::Config();
  if (config->RealNameInfoFrom == Config::RealNameInfoFrom::Channel) {
    const auto wrapper = RealNameWrapper::Wrapper();
    // Does not wait for the channel. WaitsForChannel keeps the tick from judging until the answer
    // is in.
    if (config->NeedRequestRealNameOnInit && !wrapper->IsHasChannelRealNameData()) wrapper->RequesetChannelRealName();
  } else if (config->RealNameInfoFrom == Config::RealNameInfoFrom::Orvalis && config->IsOpenRealNameTotalFunction &&
             !PlayerBirthNameData::IsAdult()) {
    const std::string key = PlayerBirthNameData::DataKey();
    // A copy, because the request below writes its answer into the live record.
    const auto kept = PlayerBirthNameData::Data()->Clone();
    co_await GetRealNameInfo(
        [](const std::exception_ptr&) {
          // An error starts the logic at once, so a player without a connection does not wait for
          // the remaining steps.
          State()._startLogic = true;
          RunInitEvent();
        },
        false);
    // The older birth date wins, but only for the player whose record was kept.
    const auto current = PlayerBirthNameData::Data();
    // With 100 kept and 200 from the server, the kept record comes back. An unverified one is
    // never restored, nor is one whose key no longer matches.
    if (PlayerBirthNameData::DataKey() == key && kept->GetIsVerified() && Eldest(*kept) < Eldest(*current)) {
      kept->CopyTo(*current);
      PlayerBirthNameData::Save();
    }
    if (RealNameWrapper::Wrapper()->OrvalisAccountHasLogin() && !PlayerBirthNameData::IsVerified()) {
      // A device record that is already an adult's is good enough to copy from without another
      // request.
      if (!PlayerBirthNameData::DeviceRealNameData()->GetIsAdult()) co_await GetDeviceRealNameInfo();
      co_await TrySolveDeviceRealName2Account();
    }
    if (WantsHistory()) co_await GetHistoryPlayTimePurchaseData();
  }
  // Reached in every mode, also when nothing had to be asked. The server time is only started
  // here, so in strict mode the first ticks may still find none.
  CheckNeedGetServerTime({true, {}});
  CheckCADPALimit({true, {}}, true);
  State()._startLogic = true;
  // Comes last, so that handlers of the init event find the records settled and the logic started.
  RunInitEvent();
}

}  // namespace Orvalis::RealName
