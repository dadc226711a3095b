#include "orvalis/net/base/base_api.h"

#include <cstddef>
#include <exception>

#include "orvalis/base/http/network.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/common/config/common_config.h"
#include "orvalis/common/messenger/event_system.h"
#include "orvalis/common/url/url.h"
#include "orvalis/net/base/address/common_svr_ip_module.h"
#include "orvalis/net/base/address/ip_util.h"
#include "orvalis/net/base/http/internal/http_rpc_client_factory.h"
#include "orvalis/net/log.h"
#include "orvalis/platform/build_settings.h"

namespace Orvalis::Base {

using namespace Net;
using Http::HttpRpcClientFactory;
using Utils::IPPort;

namespace {

std::string AddressText(const BaseApi::Agent& agent) { return agent ? IPPort{agent->IP(), agent->Port()}.Text() : ""; }

std::string AddressServiceUrl(BaseApi::ServerType role) {
  Utils::Url url = Utils::Url::CreateUrl().SetHostname(BaseApi::DNS_IP()).SetPort(BaseApi::DNS_PORT).SetPath("addr");
  url.SetParam("game", Common::CommonConfig::Config()->GameName());
  if (role != BaseApi::ServerType::login) url.SetParam("svr", EnumName(role));
  return url.ToString();
}

/// Every role but the file server's is sent passwords, tokens or identity numbers, so an address that a look-up gives
/// for one must lie where secrets may go: within the pinned domains, where the build pins any.
bool MayTake(BaseApi::ServerType role, const IPPort& address) {
  if (role == BaseApi::ServerType::file) return true;
  const std::optional<http::Uri> server = http::Uri::TryParse("https://" + address.IP.value_or("") + "/");
  return server && http::MayCarrySecrets(*server);
}

IPPort ReadListedAddress(const std::string& url, const std::optional<Bytes>& body) {
  if (!body) {
    LogInfo("{0},Result is null", url);
    return {};
  }
  const std::string listed = text::DecodeText(*body);
  LogInfo("{0},Result:{1}", url, listed);
  const IPPort address = Utils::IPUtil::ParseToIP_Port(text::TrimAscii(listed));
  return address.IsBlank() ? IPPort() : address;
}

}  // namespace

const std::string& BaseApi::DNS_IP() { return BuildSettings::Current().AddressServiceHost; }

BaseApi::AgentSlot& BaseApi::Role(ServerType serverType) const {
  if (!IsDefined(serverType)) throw ArgumentError(text::Format("UnHandle serverType {0}", serverType));
  return agents_[static_cast<std::size_t>(serverType)];
}

BaseApi::Agent BaseApi::RequireAgent(ServerType serverType) const {
  if (Agent agent = Role(serverType).Get()) return agent;
  throw InvalidOperationError(text::Format("The {0} server has no address.", serverType));
}

std::string BaseApi::LoginIP() const {
  const Agent login = LoginSvr();
  return login ? login->IP() : "";
}

std::uint16_t BaseApi::LoginPort() const {
  const Agent login = LoginSvr();
  return login ? login->Port() : 0;
}

Task<bool> BaseApi::Init(ServerType serverType, bool useDns) {
  LogInfo("BaseApi init serverType:{0},useDns:{1}", serverType, useDns);
  if (Role(serverType).Get()) co_return true;

  if (!useDns && serverType != ServerType::login && !LoginSvr()) co_await Init(ServerType::login);
  const IPPort address = co_await (useDns ? GetDnsSvrIP(serverType) : GetSvrIpFromLogin(serverType));
  LogInfo("BaseApi init {0} {1} {2} {3}", serverType, useDns, address, address.IsFound());
  if (address.IsFound() && !MayTake(serverType, address)) {
    LogError("The look-up named {1} for the {0} server, outside the pinned domains; it is not taken.", serverType,
             address);
  } else if (address.IsFound()) {
    SetSvrData(serverType, address);
  }
  // A look-up gives nothing for the address in use, which another `Init` may have stored meanwhile.
  co_return Role(serverType).Get() != nullptr;
}

BaseApi::Agent BaseApi::SetSvrData(ServerType serverType, const IPPort& ip_port) {
  LogInfo("SetSvrData {0} {1}", serverType, ip_port);
  setSvrCallBack_.RaiseEach([](const std::exception_ptr& error) { LogError("SetSvrCallBack Err: {0}", error); },
                            serverType, ip_port);
  AgentSlot& role = Role(serverType);
  const Agent agent = HttpRpcClientFactory::Instance().Create(ip_port.IP.value_or(""), ip_port.Port);
  role.Set(agent);
  return agent;
}

Task<IPPort> BaseApi::GetDnsSvrIP(ServerType serverType, ErrorCallback exp) {
  LogInfo("GetDnsSvrIP {0} start", serverType);
  const std::string url = AddressServiceUrl(serverType);
  const Agent agent = HttpRpcClientFactory::Instance().Create();
  try {
    co_return ReadListedAddress(url, co_await agent->GetAsync(url));
  } catch (...) {
    LogError("GetDnsSvrIP {0} fail {1}", serverType, std::current_exception());
    if (exp) exp(std::current_exception());
    co_return {};
  }
}

Task<IPPort> BaseApi::GetSvrIpFromLogin(ServerType serverType, ErrorCallback exp) {
  LogInfo("GetSvrIpFromLogin {0}", serverType);
  if (serverType == ServerType::login) return GetDnsSvrIP(serverType, std::move(exp));
  return Utils::IPManager::GetIP_Port<Utils::CommonSvrIPModule>(
      AddressText(Role(serverType).Get()), /*ping=*/false,
      /*foceNet=*/true, EnumName(serverType) + " " + AddressText(LoginSvr()), std::move(exp));
}

// `carried` is the call in the packet: `rpcId` itself, or the one that a relay passes on.
Task<RpcReply> BaseApi::RoleRpc(const char* caller, ServerType serverType, RpcEnum rpcId, BodyWriter func,
                                RpcEnum carried) {
  const Agent agent = RequireAgent(serverType);
  const auto opCode = static_cast<std::uint16_t>(rpcId);
  LogInfo("{0}: {1}-{2} {3} {4}", caller, rpcId, opCode, agent->IP(), agent->Port());
  const Secrecy secrecy = CarriesSecrets(carried) ? Secrecy::Secret : Secrecy::Open;
  co_return co_await agent->CallRpc(opCode, std::move(func), secrecy).Anywhere();
}

Task<RpcReply> BaseApi::LoginSvrRpc(RpcEnum rpcId, BodyWriter func) {
  return RoleRpc("LoginSvrRpc", ServerType::login, rpcId, std::move(func), rpcId);
}

Task<RpcReply> BaseApi::GatewaySvrRpc(RpcEnum rpcId, BodyWriter func) {
  return RoleRpc("GatewaySvrRpc", ServerType::gateway, rpcId, std::move(func), rpcId);
}

Task<RpcReply> BaseApi::SdkSvrRpc(RpcEnum rpcId, BodyWriter func) {
  return RoleRpc("SdkSvrRpc", ServerType::sdk, rpcId, std::move(func), rpcId);
}

Task<RpcReply> BaseApi::FileSvrRpc(RpcEnum rpcId, BodyWriter func) {
  return RoleRpc("FileSvrRpc", ServerType::file, rpcId, std::move(func), rpcId);
}

Task<std::optional<Bytes>> BaseApi::RoleGet(ServerType serverType, std::string url) {
  const Agent agent = RequireAgent(serverType);
  co_return co_await agent->GetAsync(std::move(url)).Anywhere();
}

Task<std::optional<Bytes>> BaseApi::LoginSvrGet(std::string urlkey) {
  return RoleGet(ServerType::login, std::move(urlkey));
}

Task<std::optional<Bytes>> BaseApi::LoginSvrPost(std::string urlkey, Bytes data) {
  const Agent agent = RequireAgent(ServerType::login);
  co_return co_await agent->PostAsync(std::move(urlkey), std::move(data)).Anywhere();
}

Err BaseApi::GetErrCode(NetData::INetPack& recvBuf) {
  if (recvBuf.NetPackType() == BANPACKETTYPE) return Err::Banned;
  if (recvBuf.NetPackType() == OFFLINEPACKETTYPE) return Err::Offline;
  const Err code{recvBuf.ReadUInt16()};
  if (!IsDefined(code)) {
    LogError("Found UnKnown Err{0}", code);
    Utils::EventSystem::Broadcast(BaseEventEnum::UnKnownErr, code);
  }
  return code;
}

Task<> BaseApi::ReCallRpc(RequestFactory netPackTask, ReplyHandler dealReceiveNetPack, ServerType, ErrorCallback exp,
                          std::int32_t trySendCount) {
  if (!dealReceiveNetPack) dealReceiveNetPack = [](NetData::INetPack&) {};
  return retry::Run(std::move(netPackTask), std::move(dealReceiveNetPack),
                    {.Label = "ReCallRpc", .OnGiveUp = std::move(exp), .Tries = trySendCount});
}

}  // namespace Orvalis::Base
