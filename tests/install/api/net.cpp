// What a game calls of net: the packets, the RPC client and its builder, the HTTP-DNS service, the server address
// modules, the server-time corrector and the base server API's operations.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "names.h"
#include "orvalis/base/json/field.h"
#include "orvalis/net/base/address/common_svr_ip_module.h"
#include "orvalis/net/base/address/ip_manager.h"
#include "orvalis/net/base/address/ip_util.h"
#include "orvalis/net/base/base_api.h"
#include "orvalis/net/base/time_fixer.h"
#include "orvalis/net/rpc/dns/alipdns_helper.h"
#include "orvalis/net/rpc/dns/safe_dns_resolver.h"
#include "orvalis/net/rpc/packet/net_pack_factory.h"
#include "orvalis/net/rpc/rpc_client_builder.h"

namespace {

// A request and a reply of a JSON call, as a game declares them.
struct Greeting {
  std::string Text;
  static constexpr auto kFields = std::tuple{Orvalis::json::Field("text", &Greeting::Text)};
};

}  // namespace

int main() {
  using namespace Orvalis;

  // The RPC client's packet, which a game writes request bodies into and reads replies from.
  using RPC::ByteBuffer;
  using RPC::NetPack;
  names::Types<ByteBuffer, NetPack, ByteBuffer::Utility, ByteBuffer::ZipHelper, ByteBuffer::AttrType>();
  names::Names(&NetPack::OpCode, &NetPack::SetOpCode, &NetPack::ReqIdx, &NetPack::Type, &NetPack::Body,
               &NetPack::BodySize, &NetPack::Clear, &NetPack::ResetHead, &NetPack::GetReqKey, &NetPack::Size,
               &NetPack::LeftBuf, &NetPack::SetPosRead, &NetPack::WriteInt32, &NetPack::WriteUInt64,
               &NetPack::WriteDouble, static_cast<void (Net::BufferCore::*)(std::string_view)>(&NetPack::WriteString),
               &NetPack::WriteBuf, &NetPack::ReadInt32, &NetPack::ReadUInt64, &NetPack::ReadDouble,
               &NetPack::ReadString, &NetPack::ReadBytes, &ByteBuffer::ReadStringZipped, &ByteBuffer::ReadByTypeId,
               &ByteBuffer::SetPos, &ByteBuffer::GetPos);
  names::Names(&ByteBuffer::ZipHelper::Compress, &ByteBuffer::ZipHelper::Decompress,
               &ByteBuffer::ZipHelper::GZipCompressString, &ByteBuffer::ZipHelper::GZipDecompressString,
               &ByteBuffer::Utility::WriteInt32ToBuffer, &ByteBuffer::Utility::GetIntFromBuffer,
               &ByteBuffer::Utility::GetUint16FromBuffer);

  // The base server API's packet, and the factory of packets of a game's own kind.
  using Net::NetData::INetPack;
  using Net::NetData::NetPackFactory;
  names::Types<Net::NetData::IByteBuff, INetPack, Net::NetData::NetUtility, NetPackFactory>();
  names::Names(&INetPack::NetPackType, &INetPack::Version, &INetPack::Pack, &INetPack::PackSize, &INetPack::Header,
               &INetPack::HeaderSize, &INetPack::ReadInt64, &INetPack::ReadString,
               static_cast<void (Net::BufferCore::*)(std::string_view)>(&INetPack::WriteString),
               &NetPackFactory::Instance, &NetPackFactory::Inject<INetPack>,
               static_cast<std::unique_ptr<INetPack> (NetPackFactory::*)() const>(&NetPackFactory::Create),
               static_cast<std::unique_ptr<INetPack> (NetPackFactory::*)(Bytes) const>(&NetPackFactory::Create));

  // The RPC client: its builder, its binary and JSON calls, the HTTP client it hands out and its process-wide proxy.
  using RPC::RPCClient;
  using Builder = RPCClient::Builder;
  names::Types<RPCClient, Builder, RPCClient::TransportType, RPCClient::CertificateValidationPolicy, RPC::OperationId,
               RPC::RPCHttpRequestException>();
  names::Names(&Builder::DefaultResolveURL, &Builder::WithServerOverride, &Builder::WithCustomResolveURL,
               &Builder::WithGame, &Builder::WithTransport, &Builder::WithHttpTransport, &Builder::WithHttpsTransport,
               &Builder::WithProxy, &Builder::WithSafeDNSResolver, &Builder::WithCertificateValidationPolicy,
               &Builder::AddHeader, &Builder::WithClientCertificates, &Builder::Build);
  names::Names(&RPCClient::GlobalProxy, &RPCClient::SetGlobalProxy, &RPCClient::IsReady, &RPCClient::WaitTilReady,
               &RPCClient::AsHttpClient, &RPCClient::GetServerAddress, &RPCClient::Header,
               static_cast<Task<std::optional<NetPack>> (RPCClient::*)(RPC::OperationId, RPCClient::ParseParam,
                                                                       std::int32_t) const>(&RPCClient::CallRpc),
               static_cast<void (RPCClient::*)(RPC::OperationId, RPCClient::ParseParam, RPCClient::ParseParam) const>(
                   &RPCClient::CallRpc),
               &RPCClient::CallRpcIgnoreError, &RPCClient::CallRpc<Greeting, Greeting>,
               &RPC::RPCHttpRequestException::StatusCode, &RPC::RPCHttpRequestException::Data);

  // The HTTP-DNS service: its settings, its cache, its look-ups by host and by URL, and the test for address literals.
  using Alibaba::pdns::AlipdnsHelper;
  names::Types<AlipdnsHelper, Alibaba::pdns::DomainInfo, SafeDNSResolver>();
  names::Names(&AlipdnsHelper::IsSupportedPDNS, &AlipdnsHelper::SetMainThreadId, &AlipdnsHelper::setAccessKeyId,
               &AlipdnsHelper::setAccesskeySecret, &AlipdnsHelper::setAccountId, &AlipdnsHelper::setCacheEnable,
               &AlipdnsHelper::setSchedulePrefetchEnable, &AlipdnsHelper::setIspEnable,
               &AlipdnsHelper::setSpeedTestEnable, &AlipdnsHelper::setCacheCountLimit, &AlipdnsHelper::setSpeedPort,
               &AlipdnsHelper::setShortEnable, &AlipdnsHelper::setIpv6Enable, &AlipdnsHelper::setEnableIPv6,
               &AlipdnsHelper::setMaxNegativeCache, &AlipdnsHelper::setMaxCacheTTL, &AlipdnsHelper::setMinTtlCache,
               &AlipdnsHelper::setScheme, &AlipdnsHelper::setEnableLogger, &AlipdnsHelper::setTimeout,
               static_cast<void (*)(const AlipdnsHelper::Hosts&)>(&AlipdnsHelper::setPreloadDomains),
               &AlipdnsHelper::setPreloadDomainsV4, &AlipdnsHelper::setPreloadDomainsV6);
  names::Names(&AlipdnsHelper::getRequestReportInfo, &AlipdnsHelper::getAccessKeySecret, &AlipdnsHelper::getAccessKeyId,
               &AlipdnsHelper::getAccountId, &AlipdnsHelper::getSchemaType, &AlipdnsHelper::isEnableSpeedTest,
               &AlipdnsHelper::ispEnable, &AlipdnsHelper::getEnableCache, &AlipdnsHelper::iSEnableShort,
               &AlipdnsHelper::isEnableIPv6, &AlipdnsHelper::isEnableSchedulePrefetch,
               &AlipdnsHelper::getMaxNegativeCache, &AlipdnsHelper::getMaxTtlCache, &AlipdnsHelper::getSpeedPort,
               &AlipdnsHelper::getIpsByCacheWithDomain, &AlipdnsHelper::getIpv4ByCacheWithDomain,
               &AlipdnsHelper::getIpv6ByCacheWithDomain, &AlipdnsHelper::getIPsV4ByHost, &AlipdnsHelper::getIPsV6ByHost,
               &AlipdnsHelper::getIpsByHost, &AlipdnsHelper::getIPV4ByHost, &AlipdnsHelper::getIPV6ByHost,
               &AlipdnsHelper::getIPV4DInfoByUrl, &AlipdnsHelper::getIPV6DInfoByUrl, &AlipdnsHelper::getIPsV4DInfoByUrl,
               &AlipdnsHelper::getIPsV6DInfoByUrl, &SafeDNSResolver::IsIPAddress);

  // The server address modules and the texts of addresses.
  using Utils::CommonSvrIPModule;
  names::Types<Utils::IPModule, CommonSvrIPModule, Utils::IPManager, Utils::IPUtil, Utils::IPPort>();
  names::Names(&Utils::IPManager::GetIP_Port<CommonSvrIPModule>, &CommonSvrIPModule::GetIPData,
               &CommonSvrIPModule::GetIP_Port, &CommonSvrIPModule::Reflesh, &Utils::IPUtil::ParseToIP_Port,
               &Utils::IPUtil::GetHostAddresses, &Utils::IPPort::Text, &Utils::IPPort::IsFound);

  // The server-time corrector, which a game starts.
  using Utils::TimeFixer;
  names::Types<TimeFixer, TimeFixer::Reading>();
  names::Names(&TimeFixer::Instance, &TimeFixer::Start, &TimeFixer::Time, &TimeFixer::Net2LocalTime,
               &TimeFixer::PassSeconds, &TimeFixer::CanAdjustTime);

  // The base server API: its roles and codes, the address list, the server time, the identity check, the two relays
  // and the log upload.
  using Base::BaseApi;
  using Reader = std::function<int(INetPack&)>;
  using Handler = std::function<void(INetPack&)>;
  names::Types<BaseApi, BaseApi::ServerType, BaseApi::BaseResult, Base::BaseEventEnum, Base::TimeResult, Net::RpcEnum,
               Net::Http::IAsyncRpcHttpAgent>();
  names::Names(&BaseApi::Instance, &BaseApi::Init, &BaseApi::SetAccountID, &BaseApi::GetErrCode,
               &BaseApi::SetSvrCallBack, &BaseApi::FetchServerAddress, &BaseApi::GetNetTimeByLoginSvr,
               &BaseApi::GetNetTimeByGatewaySvr, &BaseApi::GetNetTimeBySvr, &BaseApi::CallGateWayCheckIdentity,
               &BaseApi::CallRpc, &BaseApi::CallCenterRpc<Handler>, &BaseApi::CallCenterRpc<Reader>, &BaseApi::SendLog);

  return names::Report("net");
}
