#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/number.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/common/url/url.h"
#include "orvalis/net/base/base_api.h"
#include "orvalis/net/log.h"

namespace Orvalis::Base {

using namespace Net;
using NetData::INetPack;
using Utils::IPPort;

namespace {

TimeResult ToTimeResult(std::int64_t unixSeconds) {
  if (unixSeconds < 1) return {false, DateTime::Now()};
  return {true, Utils::TimeUtil::ToDateTime(unixSeconds)};
}

TimeResult ReadTimeText(const Bytes& body) {
  const std::optional<std::int64_t> seconds = text::ParseNumber<std::int64_t>(text::DecodeText(body));
  if (!seconds) throw FormatError("The server's time is not a number.");
  LogInfo("GetNetTimeByLoginSvr result:{0}", *seconds);
  return ToTimeResult(*seconds);
}

TimeResult ReadTimePacket(INetPack& reply) {
  const std::int64_t seconds = reply.ReadInt64();
  LogInfo("GetNetTimeByGatewaySvr result:{0}", seconds);
  return ToTimeResult(seconds);
}

IPPort ReadServerEntry(INetPack& reply) {
  reply.ReadInt32();  // The server's id.
  return {reply.ReadString(), reply.ReadUInt16()};
}

}  // namespace

Task<IPPort> BaseApi::FetchServerAddress(std::string serverType, ErrorCallback exp, std::int32_t trySendCount) {
  const BodyWriter write = [role = std::move(serverType)](INetPack& request) { request.WriteString(role); };
  return ReCallRpc([this, write] { return LoginSvrRpc(RpcEnum::Rpc_meta_list, write); }, ReadServerEntry,
                   ServerType::login, std::move(exp), trySendCount);
}

Task<TimeResult> BaseApi::GetNetTimeByHttp(ServerType serverType, ErrorCallback exp, std::int32_t trySendCount) {
  const Agent agent = RequireAgent(serverType);
  const std::string url =
      Utils::Url::CreateUrl().SetHostname(agent->IP()).SetPort(agent->Port()).SetPath("timestamp").ToString();
  LogInfo("GetNetTimeByLoginSvr:{0}", url);
  co_return co_await ReCall([this, serverType, url] { return RoleGet(serverType, url); }, ReadTimeText, std::move(exp),
                            trySendCount);
}

Task<TimeResult> BaseApi::GetNetTimeByLoginSvr(ErrorCallback exp, std::int32_t trySendCount) {
  co_await Init(ServerType::login, /*useDns=*/true);
  co_return co_await GetNetTimeByHttp(ServerType::login, std::move(exp), trySendCount);
}

Task<TimeResult> BaseApi::GetNetTimeByRpc(RequestFactory request, ErrorCallback exp, std::int32_t trySendCount) {
  LogInfo("GetNetTimeByGatewaySvr start");
  return ReCallRpc(std::move(request), ReadTimePacket, ServerType::gateway, std::move(exp), trySendCount);
}

Task<TimeResult> BaseApi::GetNetTimeByGatewaySvr(ErrorCallback exp, std::int32_t trySendCount) {
  return GetNetTimeByRpc([this] { return GatewaySvrRpc(RpcEnum::Rpc_timestamp); }, std::move(exp), trySendCount);
}

Task<TimeResult> BaseApi::GetNetTimeBySvr(Agent svr, ErrorCallback exp, std::int32_t trySendCount) {
  const auto request = [svr = std::move(svr)] {
    if (!svr) throw ArgumentError("There is no agent to ask for the time.");
    return svr->CallRpc(static_cast<std::uint16_t>(RpcEnum::Rpc_timestamp), {});
  };
  return GetNetTimeByRpc(request, std::move(exp), trySendCount);
}

Task<RpcReply> BaseApi::CallGateWayCheckIdentity(std::uint32_t accountId, std::uint32_t m_token) {
  LogInfo("CallGateWayCheckIdentity start {0}", accountId);
  return GatewaySvrRpc(RpcEnum::Rpc_check_identity, [accountId, m_token](INetPack& request) {
    request.WriteUInt32(accountId);
    request.WriteUInt32(m_token);
  });
}

Task<RpcReply> BaseApi::CallRpc(RpcEnum rid, BodyWriter func) {
  const auto opCode = static_cast<std::uint16_t>(rid);
  const std::uint32_t accountId = accountId_;
  LogInfo("CallGateWayToSvr start {0} {1} {2}", rid, opCode, accountId);
  const BodyWriter write = [opCode, accountId, func = std::move(func)](INetPack& request) {
    if (!func) throw ArgumentError("A relayed call needs a body writer.");
    request.WriteUInt16(opCode);
    request.WriteUInt32(accountId);
    func(request);
  };
  return RoleRpc("GatewaySvrRpc", ServerType::gateway, RpcEnum::Rpc_gateway_relay, write, rid);
}

BaseApi::RequestFactory BaseApi::RelayToCenter(RpcEnum rid, BodyWriter func) {
  const BodyWriter write = [rid, func = std::move(func)](INetPack& request) {
    request.WriteUInt16(static_cast<std::uint16_t>(rid));
    if (func) func(request);
  };
  return [this, write, rid] {
    return RoleRpc("LoginSvrRpc", ServerType::login, RpcEnum::Rpc_login_relay_to_center, write, rid);
  };
}

std::optional<Task<>> BaseApi::SendLog(ServerType serverType, std::string mac, std::string gameVersion,
                                       std::string channelName, std::string data, ErrorCallback exp,
                                       std::int32_t trySendCount) {
  if (serverType != ServerType::login || !LoginSvr()) return std::nullopt;
  const std::array fields{std::move(data), std::move(mac), std::move(gameVersion), std::move(channelName)};
  const BodyWriter write = [fields](INetPack& request) {
    for (const std::string& field : fields) request.WriteString(field);
  };
  return ReCallRpc([this, write] { return GatewaySvrRpc(RpcEnum::Rpc_log, write); }, nullptr, ServerType::gateway,
                   std::move(exp), trySendCount);
}

}  // namespace Orvalis::Base
