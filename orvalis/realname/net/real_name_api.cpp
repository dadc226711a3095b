#include "orvalis/realname/net/real_name_api.h"

#include <algorithm>

#include "orvalis/base/crypto/legacy/string_hash.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/format.h"
#include "orvalis/common/config/common_config.h"
#include "orvalis/net/log.h"

namespace Orvalis::RealName {
namespace {

using Base::BaseApi;
using Net::Err;
using Net::RpcEnum;
using Net::NetData::INetPack;

constexpr std::int64_t kNoBirth = INT64_MIN;

std::string GameName() { return Common::CommonConfig::Config()->GameName(); }

void LogStart(std::string_view operation, const std::string& id) {
  Net::LogInfo("[RealNameApi] {0} {1} {2}", operation, id, RealNameApi::GetAccountIdOrDeviceIdHash(id));
}

Err ReadCode(std::string_view operation, INetPack& reply) {
  const Err code = BaseApi::Instance().GetErrCode(reply);
  Net::LogInfo("[RealNameApi] {0} reply {1}", operation, code);
  return code;
}

/// Retries `rpcId` with the body that `write` makes, and reads the reply with `read`.
template <class Reader>
auto Call(RpcEnum rpcId, std::function<void(INetPack&)> write, Reader read, Net::ErrorCallback exp,
          std::int32_t tries) {
  return BaseApi::Instance().ReCallRpc([rpcId, write] { return BaseApi::Instance().SdkSvrRpc(rpcId, write); },
                                       std::move(read), BaseApi::ServerType::sdk, std::move(exp), tries);
}

/// The body of the calls that name only the player and the game.
std::function<void(INetPack&)> WriteIdAndGame(std::string id) {
  return [id = std::move(id), game = GameName()](INetPack& request) {
    request.WriteString(id);
    request.WriteString(game);
  };
}

/// Reads what the server holds of a verified player, and keeps its copy of the name out of the result.
void ReadIdentity(INetPack& reply, SetRealNameResult& result) {
  result.BirthUnix = reply.ReadInt64();
  result.RemainModifyTimes = reply.ReadUInt8();
  result.Hash = reply.ReadUInt32();
  reply.ReadString();
  result.Name = "***";
}

}  // namespace

Task<> RealNameApi::HeartBeat(std::string accountIdOrDeviceId, Net::ErrorCallback expCallback,
                              std::int32_t trySendCount) {
  LogStart("HeartBeat", accountIdOrDeviceId);
  co_await Call(
      RpcEnum::Rpc_game_heart_beat, WriteIdAndGame(std::move(accountIdOrDeviceId)),
      [](INetPack& reply) { ReadCode("HeartBeat", reply); }, std::move(expCallback), trySendCount);
}

Task<SetRealNameResult> RealNameApi::SetRealNameInfo(std::string name, std::string identyNumber,
                                                     std::string accountIdOrDeviceId, bool isForce,
                                                     Net::ErrorCallback expCallback, std::int32_t trySendCount) {
  LogStart("SetRealNameInfo", accountIdOrDeviceId);
  std::string game = GameName();
  if (name.empty() || identyNumber.empty() || accountIdOrDeviceId.empty() || game.empty()) {
    co_return SetRealNameResult{Err::Unknow_error, kNoBirth, 0, 0, {}};
  }
  auto write = [name = std::move(name), number = std::move(identyNumber), id = std::move(accountIdOrDeviceId), isForce,
                game = std::move(game)](INetPack& request) {
    request.WriteString(number);
    request.WriteString(name);
    request.WriteString(id);
    request.WriteBool(isForce);
    request.WriteString(game);
  };
  co_return co_await Call(
      RpcEnum::Rpc_center_nric_set, std::move(write),
      [](INetPack& reply) {
        SetRealNameResult result{ReadCode("SetRealNameInfo", reply), kNoBirth, 0, 0, {}};
        if (result.Code == Err::Success) {
          ReadIdentity(reply, result);
        } else if (result.Code == Err::Change_times_max) {
          result.RemainModifyTimes = reply.ReadUInt8();
        }
        return result;
      },
      std::move(expCallback), trySendCount);
}

Task<GetRealNameResult> RealNameApi::GetRealNameInfo(std::string accountIdOrDeviceId, Net::ErrorCallback expCallback,
                                                     std::int32_t trySendCount) {
  LogStart("GetRealNameInfo", accountIdOrDeviceId);
  co_return co_await Call(
      RpcEnum::Rpc_center_nric_birthday, WriteIdAndGame(std::move(accountIdOrDeviceId)),
      [](INetPack& reply) {
        GetRealNameResult result;
        result.Code = ReadCode("GetRealNameInfo", reply);
        result.BirthUnix = kNoBirth;
        if (result.Code == Err::Success) {
          ReadIdentity(reply, result);
          result.Pending = reply.ReadBool();
        }
        return result;
      },
      std::move(expCallback), trySendCount);
}

Task<PlayedTimeResult> RealNameApi::GetPlayedTime(std::string accountIdOrDeviceId, Net::ErrorCallback expCallback,
                                                  std::int32_t trySendCount) {
  LogStart("GetPlayedTime", accountIdOrDeviceId);
  co_return co_await Call(
      RpcEnum::Rpc_nric_online_time_get, WriteIdAndGame(std::move(accountIdOrDeviceId)),
      [](INetPack& reply) {
        if (ReadCode("GetPlayedTime", reply) != Err::Success) return PlayedTimeResult{-1, -1, 0};
        PlayedTimeResult result;
        result.DayIndex = reply.ReadInt32();
        result.PlayedSeconds = reply.ReadInt32();
        result.Spending = reply.ReadFloat();
        return result;
      },
      std::move(expCallback), trySendCount);
}

Task<> RealNameApi::SetPlayedTime(std::string accountIdOrDeviceId, std::int32_t date, std::int32_t playedTime,
                                  float purchaseAmount, Net::ErrorCallback expCallback, std::int32_t trySendCount) {
  LogStart("SetPlayedTime", accountIdOrDeviceId);
  auto write = [id = std::move(accountIdOrDeviceId), date, playedTime, purchaseAmount,
                game = GameName()](INetPack& request) {
    request.WriteString(id);
    request.WriteInt32(date);
    request.WriteInt32(playedTime);
    request.WriteString(game);
    if (purchaseAmount > 0) request.WriteFloat(purchaseAmount);
  };
  co_await Call(
      RpcEnum::Rpc_nric_online_time_set, std::move(write), [](INetPack& reply) { ReadCode("SetPlayedTime", reply); },
      std::move(expCallback), trySendCount);
}

Task<CopyRealNameResult> RealNameApi::SetRealNameInfoByAccountIdOrDeviceId(std::string fromAccountIdOrDeviceId,
                                                                           std::string toAccountIdOrDeviceId,
                                                                           Net::ErrorCallback expCallback,
                                                                           std::int32_t trySendCount) {
  Net::LogInfo("[RealNameApi] SetRealNameInfoByAccountIdOrDeviceId {0} {1} -> {2} {3}", fromAccountIdOrDeviceId,
               GetAccountIdOrDeviceIdHash(fromAccountIdOrDeviceId), toAccountIdOrDeviceId,
               GetAccountIdOrDeviceIdHash(toAccountIdOrDeviceId));
  auto write = [from = std::move(fromAccountIdOrDeviceId), to = std::move(toAccountIdOrDeviceId),
                game = GameName()](INetPack& request) {
    request.WriteString(from);
    request.WriteString(to);
    request.WriteString(game);
  };
  co_return co_await Call(
      RpcEnum::Rpc_nric_copy_to, std::move(write),
      [](INetPack& reply) {
        CopyRealNameResult result{ReadCode("SetRealNameInfoByAccountIdOrDeviceId", reply), kNoBirth, 0, {}};
        if (result.Code == Err::Success) {
          result.BirthUnix = reply.ReadInt64();
          result.RemainModifyTimes = reply.ReadUInt8();
          reply.ReadString();
          result.Name = "***";
        }
        return result;
      },
      std::move(expCallback), trySendCount);
}

Task<Base::TimeResult> RealNameApi::GetNetTimeByLoginSvr(Net::ErrorCallback exp, std::int32_t trySendCount) {
  // The SDK server tells the time at the same place as the login server.
  return BaseApi::Instance().GetNetTimeByHttp(BaseApi::ServerType::sdk, std::move(exp), trySendCount);
}

Task<Base::TimeResult> RealNameApi::GetNetTime() {
  Base::TimeResult result = co_await GetNetTimeByLoginSvr(
      [](const std::exception_ptr& error) { Net::LogInfo("Reflesh NetTime exception {0}", error); }, 2);
  Net::LogInfo("Reflesh NetTime result {0}  {1} ", result.Success, result.NetTime);
  if (!result.Success) co_return Base::TimeResult{false, DateTime::Now()};
  co_return result;
}

Task<std::optional<Bytes>> RealNameApi::LoginSvrGet(std::string urlkey) {
  const auto agent = BaseApi::Instance().SdkSvr();
  if (!agent) throw InvalidOperationError("The SDK server has no address yet.");
  return agent->GetAsync(std::move(urlkey), {});
}

std::string RealNameApi::GetAccountIdOrDeviceIdHash(std::string_view accountIdOrDeviceId) {
  if (!accountIdOrDeviceId.empty() && std::ranges::all_of(accountIdOrDeviceId, text::IsAsciiDigit)) return {};
  return std::to_string(crypto::StringHash::Hash(accountIdOrDeviceId));
}

}  // namespace Orvalis::RealName
