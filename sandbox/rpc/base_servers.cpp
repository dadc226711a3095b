#include "sandbox/rpc/base_servers.h"

#include <utility>

#include "orvalis/base/http/network.h"
#include "orvalis/base/time/date_time.h"

namespace Orvalis::sandbox {
namespace {

enum OpCode : std::uint16_t {
  kLog = 9,
  kMetaList = 10,
  kGetMeta = 13,
  kTimestamp = 14,
  kCheckIdentity = 32,
  kRelayToCenter = 109,
  kGatewayRelay = 116,
};

enum Code : std::uint16_t { kSuccess = 1, kNotFound = 4, kWrongToken = 121 };

constexpr int kHttpsPortOffset = 10000;

template <class Kind>
Kind Start(const std::optional<Authority>& root, BaseServers::Address address) {
  return root ? Kind(root->Issue({address.Host})) : Kind();
}

RpcReply FindServer(const RpcCall& call) {
  const auto entry = [](int id, BaseServers::Address at) {
    return RpcReply{Packer().I32(id).Text(at.Host).U16(at.Port)};
  };
  const std::string role = Unpacker(call.Body).Text();
  if (role == "gateway") return entry(1, BaseServers::kGateway);
  if (role == "sdk") return entry(2, BaseServers::kSdk);
  return entry(0, {"", 0});
}

void ServeClock(RpcServer& server, const Clock& clock) {
  const auto now = [&clock] { return DateTimeOffset(clock.UtcNow(), TimeSpan()).ToUnixTimeSeconds(); };
  server.On(BaseServers::kTimePath, [now](const Request&) { return Reply::Text(std::to_string(now())); });
  server.OnCall(kTimestamp, [now](const RpcCall&) { return RpcReply{Packer().I64(now())}; });
}

}  // namespace

BaseServers::BaseServers(const Clock& clock, const std::string& game, const std::optional<Authority>& root)
    : root_(root),
      Addresses(Start<AddressService>(root, kAddressService)),
      Login(Start<RpcServer>(root, kLogin)),
      Gateway(Start<RpcServer>(root, kGateway)),
      Sdk(Start<RpcServer>(root, kSdk)) {
  Addresses.List(game, kLogin.Text());
  Addresses.List(game, kGateway.Text(), "gateway");
  Addresses.List(game, kSdk.Text(), "sdk");
  for (RpcServer* server : {&Login, &Gateway, &Sdk}) ServeClock(*server, clock);

  Login.OnCall(kMetaList, FindServer);
  Login.OnCall(kGetMeta, FindServer);
  Login.OnCall(kRelayToCenter, [this](const RpcCall& call) { return Relay(call); });
  Gateway.OnCall(kGatewayRelay, [this](const RpcCall& call) { return Relay(call); });
  Gateway.OnCall(kCheckIdentity, [this](const RpcCall& call) { return CheckIdentity(call); });
  Gateway.OnCall(kLog, RpcReply());
}

std::vector<BaseServers::Mapping> BaseServers::Mappings() const {
  const auto mapping = [this](Address address, const Server& server) {
    const auto port = static_cast<std::uint16_t>(address.Port + (root_ ? kHttpsPortOffset : 0));
    return Mapping{{address.Host, port}, server.Port()};
  };
  return {mapping(kAddressService, Addresses), mapping(kLogin, Login), mapping(kGateway, Gateway), mapping(kSdk, Sdk)};
}

void BaseServers::Connect() const {
  if (root_) http::SetTrustRoots(root_->Pem());
  for (const Mapping& mapping : Mappings()) {
    http::MapHost({mapping.At.Host, mapping.At.Port}, {"127.0.0.1", mapping.LocalPort});
  }
}

void BaseServers::Admit(std::uint32_t accountId, std::uint32_t token) {
  const std::scoped_lock lock(mutex_);
  tokens_[accountId] = token;
}

void BaseServers::OnRelayed(std::uint16_t opCode, RpcServer::CallHandler handler) {
  const std::scoped_lock lock(mutex_);
  relayed_[opCode] = std::move(handler);
}

RpcReply BaseServers::CheckIdentity(const RpcCall& call) {
  Unpacker fields(call.Body);
  const std::scoped_lock lock(mutex_);
  const auto admitted = tokens_.find(fields.U32());
  return {Packer().U16(admitted != tokens_.end() && admitted->second == fields.U32() ? kSuccess : kWrongToken)};
}

RpcReply BaseServers::Relay(const RpcCall& call) {
  Unpacker envelope(call.Body);
  const std::uint16_t opCode = envelope.U16();
  if (call.OpCode == kGatewayRelay) envelope.U32();  // The account.

  std::unique_lock lock(mutex_);
  const RpcServer::CallHandler handler = relayed_[opCode];
  lock.unlock();
  return handler ? handler({call.Type, opCode, call.Index, envelope.Rest()}) : RpcReply{Packer().U16(kNotFound)};
}

}  // namespace Orvalis::sandbox
