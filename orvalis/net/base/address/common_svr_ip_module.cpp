#include "orvalis/net/base/address/common_svr_ip_module.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "orvalis/base/async/combine.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/net/base/address/ip_util.h"
#include "orvalis/net/base/http/internal/http_rpc_client_factory.h"
#include "orvalis/net/base/rpc_enum.h"
#include "orvalis/net/log.h"

namespace Orvalis::Utils {

using Net::LogError;
using Net::LogInfo;

Task<std::string> CommonSvrIPModule::GetIPData(std::string extra) {
  LogInfo("CommonSvrIPModule GetIPData extra:{0}", extra);
  const std::vector<std::string> pieces = text::Split(extra, ' ');
  if (pieces.size() < 2) throw ArgumentError("'" + extra + "' names no login server.");
  const std::string& role = pieces[0];
  const IPPort login = IPUtil::ParseToIP_Port(pieces[1]);

  const auto agent = Net::Http::HttpRpcClientFactory::Instance().Create(login.IP.value_or(""), login.Port);
  const auto writeRole = [&role](Net::NetData::INetPack& request) { request.WriteString(role); };
  Net::RpcReply reply =
      co_await agent->CallRpc(static_cast<std::uint16_t>(Net::RpcEnum::Rpc_get_meta), writeRole).Anywhere();

  IPPort address;
  if (reply) {
    const std::int32_t serverId = reply->ReadInt32();
    address = {reply->ReadString(), reply->ReadUInt16()};
    LogInfo("CommonSvrIPModule GetIPData pack data {0},{1},{2}", serverId, address.IP, address.Port);
  }
  if (address.IsBlank()) LogError("cannot get {0} svr from {1}", role, login);
  co_return reply ? address.Text() : "";
}

Task<IPPort> CommonSvrIPModule::GetIP_Port(std::string ipdata, std::string orginIP_Port, bool, std::string) {
  LogInfo("CommonSvrIPModule GetIP_Port {0}|||{1}", ipdata, orginIP_Port);
  if (ipdata == orginIP_Port || ipdata == IPPort().Text()) return Task<IPPort>::Completed();
  return RunOnPool([ipdata = std::move(ipdata)] { return IPUtil::ParseToIP_Port(ipdata); });
}

void CommonSvrIPModule::Reflesh() { LogInfo("CommonSvrIPModule Reflesh"); }

}  // namespace Orvalis::Utils
