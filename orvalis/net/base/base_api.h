#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/common/hub/replaceable.h"
#include "orvalis/common/hub/singleton.h"
#include "orvalis/common/localization/err.h"
#include "orvalis/net/base/http/agent.h"
#include "orvalis/net/base/ip_port.h"
#include "orvalis/net/base/retry.h"
#include "orvalis/net/base/rpc_enum.h"

namespace Orvalis::Base {

/// `UnKnownErr` goes out on the common messenger with the `Net::Err` that has no name.
ORVALIS_ENUM(BaseEventEnum, std::int32_t, UnKnownErr = 0x100000);

/// A server's time as a local time. Without `Success` it is the device's time if the server's made no sense, and the
/// zero date if no reply came.
struct ORVALIS_API TimeResult {
  bool Success = false;
  DateTime NetTime;

  bool operator==(const TimeResult&) const = default;
};

/// A reply handler that gives a value.
template <class F>
concept ReplyReader = !std::is_void_v<std::invoke_result_t<F&, Net::NetData::INetPack&>>;

/// The client of the base servers: it finds each role's server, sends binary calls to it and repeats those that fail.
///
///     co_await api.Init(ServerType::sdk);
///     const Err code = co_await api.ReCallRpc([&api] { return api.SdkSvrRpc(RpcEnum::Rpc_game_heart_beat, write); },
///                                             [&api](INetPack& reply) { return api.GetErrCode(reply); },
///                                             ServerType::sdk);
///
/// Safe from any thread. Request factories and handlers run on the caller's context, so the main thread stays the main
/// thread. A value that is none of the roles is an `ArgumentError`.
class ORVALIS_API BaseApi final : public Common::Singleton<BaseApi> {
 public:
  /// The roles' names are also what goes on the wire.
  ORVALIS_NESTED_ENUM(ServerType, std::int32_t, sdk, file, login, gateway);
  ORVALIS_NESTED_ENUM(BaseResult, std::int32_t, Error, Success, Fail);

  using Agent = std::shared_ptr<Net::Http::IAsyncRpcHttpAgent>;
  using RequestFactory = std::function<Task<Net::RpcReply>()>;
  using ReplyHandler = std::function<void(Net::NetData::INetPack&)>;

  /// Milliseconds between two tries.
  static constexpr std::int16_t ReCallDelay = retry::kPauseMs;
  static constexpr std::int32_t kDefaultTries = 2;
  static constexpr std::uint8_t BANPACKETTYPE = Net::NetData::NetPack::BANPACKETTYPE;
  static constexpr std::uint8_t OFFLINEPACKETTYPE = Net::NetData::NetPack::OFFLINEPACKETTYPE;

  /// Where the address service is; the host comes from the build settings.
  static const std::string& DNS_IP();
  static constexpr std::uint16_t DNS_PORT = 7233;

  // The servers.

  /// Null until the role has an address.
  Agent LoginSvr() const { return Role(ServerType::login).Get(); }
  Agent GatewaySvr() const { return Role(ServerType::gateway).Get(); }
  Agent SdkSvr() const { return Role(ServerType::sdk).Get(); }
  Agent FileSvr() const { return Role(ServerType::file).Get(); }
  /// Empty and 0 without a login agent.
  std::string LoginIP() const;
  std::uint16_t LoginPort() const;

  /// Finds the role's server unless it has one, and tells whether it has one now. It asks the address service if
  /// `useDns` is set, and else the login server, which it first finds if need be.
  Task<bool> Init(ServerType serverType, bool useDns = false);

  /// Gives the role a new agent, whatever the address. Calls in progress stay with the old one.
  Agent SetSvrData(ServerType serverType, const Utils::IPPort& ip_port);
  /// Raised by `SetSvrData` before the agent is replaced. What a handler throws is logged.
  static Event<void(ServerType, const Utils::IPPort&)>& SetSvrCallBack() { return Instance().setSvrCallBack_; }

  /// Asks the address service. A failure goes to `exp` and gives no address.
  Task<Utils::IPPort> GetDnsSvrIP(ServerType serverType, Net::ErrorCallback exp = {});
  /// Asks the login server, or the address service for the login role itself; `exp` may run on any thread. The login
  /// server's answer also gives no address when it is the one in use, so store only one that `IsFound`.
  Task<Utils::IPPort> GetSvrIpFromLogin(ServerType serverType, Net::ErrorCallback exp = {});

  // Single requests. Each fails with `InvalidOperationError` if its role has no agent. A call whose operation, or the
  // one that it relays, `Net::CarriesSecrets` fails with an error caused by `http::InsecureTransportError` if its
  // server is reached over plain HTTP, and sends nothing.

  Task<Net::RpcReply> LoginSvrRpc(Net::RpcEnum rpcId, Net::BodyWriter func = {});
  Task<Net::RpcReply> GatewaySvrRpc(Net::RpcEnum rpcId, Net::BodyWriter func = {});
  Task<Net::RpcReply> SdkSvrRpc(Net::RpcEnum rpcId, Net::BodyWriter func = {});
  Task<Net::RpcReply> FileSvrRpc(Net::RpcEnum rpcId, Net::BodyWriter func = {});
  Task<std::optional<Bytes>> LoginSvrGet(std::string urlkey);
  Task<std::optional<Bytes>> LoginSvrPost(std::string urlkey, Bytes data);

  /// Reads the code at the head of a reply. The packet types for a banned and an offline player stand in for one, and
  /// then nothing is read. A code without a name is logged, broadcast and returned.
  Net::Err GetErrCode(Net::NetData::INetPack& recvBuf);

  // Retried requests. They try until a reply comes, at least once and at most `trySendCount` times, and not again
  // after a refusal to send secrets in the clear. After the last try they call `exp` and complete, with the zero value
  // if there is one. Only what a handler throws fails the task.

  /// The handler may be empty. The role has no effect.
  Task<> ReCallRpc(RequestFactory netPackTask, ReplyHandler dealReceiveNetPack, ServerType serverType,
                   Net::ErrorCallback exp = {}, std::int32_t trySendCount = kDefaultTries);

  template <ReplyReader Reader>
  auto ReCallRpc(RequestFactory netPackTask, Reader dealReceiveNetPack, ServerType, Net::ErrorCallback exp = {},
                 std::int32_t trySendCount = kDefaultTries) {
    std::string label = "ReCallRpc<" + retry::NameOf<retry::ResultOf<RequestFactory, Reader>>() + ">";
    return retry::Run(
        std::move(netPackTask), std::move(dealReceiveNetPack),
        {.Label = std::move(label), .LogsFailures = true, .OnGiveUp = std::move(exp), .Tries = trySendCount});
  }

  /// The same for any `dataTask` that returns a `Task<std::optional<Data>>`. Gives a task of what the handler returns.
  template <class Source, class Handler>
  auto ReCall(Source dataTask, Handler dealReceiveData, Net::ErrorCallback exp = {},
              std::int32_t trySendCount = kDefaultTries) {
    using Result = retry::ResultOf<Source, Handler>;
    std::string types = retry::NameOf<retry::DataOf<Source>>();
    if constexpr (!std::is_void_v<Result>) types += "," + retry::NameOf<Result>();
    return retry::Run(std::move(dataTask), std::move(dealReceiveData),
                      {.Label = "ReCall<" + types + ">", .OnGiveUp = std::move(exp), .Tries = trySendCount});
  }

  // The operations. Those that take a `trySendCount` are retried.

  /// The login server's entry for a role's name.
  Task<Utils::IPPort> FetchServerAddress(std::string serverType, Net::ErrorCallback exp = {},
                                         std::int32_t trySendCount = kDefaultTries);

  /// Gets "/timestamp" from a role's server. Fails with `InvalidOperationError` if the role has no agent, and with
  /// `FormatError` if the body is no number.
  Task<TimeResult> GetNetTimeByHttp(ServerType serverType, Net::ErrorCallback exp = {},
                                    std::int32_t trySendCount = kDefaultTries);
  /// The same from the login server, which it first finds if need be.
  Task<TimeResult> GetNetTimeByLoginSvr(Net::ErrorCallback exp = {}, std::int32_t trySendCount = kDefaultTries);
  Task<TimeResult> GetNetTimeByGatewaySvr(Net::ErrorCallback exp = {}, std::int32_t trySendCount = kDefaultTries);
  Task<TimeResult> GetNetTimeBySvr(Agent svr, Net::ErrorCallback exp = {}, std::int32_t trySendCount = kDefaultTries);

  /// Does not store the account: `SetAccountID` does.
  Task<Net::RpcReply> CallGateWayCheckIdentity(std::uint32_t accountId, std::uint32_t m_token);

  /// Relays a call through the gateway, in the name of the stored account. An empty writer is an `ArgumentError`.
  Task<Net::RpcReply> CallRpc(Net::RpcEnum rid, Net::BodyWriter func);
  void SetAccountID(std::uint32_t accountId) { accountId_ = accountId; }

  /// Relays a call through the login server to the center. Gives a task of what `callback` returns.
  template <std::invocable<Net::NetData::INetPack&> Handler>
  auto CallCenterRpc(Net::RpcEnum rid, Net::BodyWriter func, Handler callback, Net::ErrorCallback exp = {},
                     std::int32_t trySendCount = kDefaultTries) {
    return ReCallRpc(RelayToCenter(rid, std::move(func)), std::move(callback), ServerType::login, std::move(exp),
                     trySendCount);
  }

  /// Uploads to the gateway, but only for the role `login` and once that has an agent; else it gives no task.
  std::optional<Task<>> SendLog(ServerType serverType, std::string mac, std::string gameVersion,
                                std::string channelName, std::string data, Net::ErrorCallback exp = {},
                                std::int32_t trySendCount = kDefaultTries);

 private:
  friend Singleton;
  using AgentSlot = Common::Replaceable<Net::Http::IAsyncRpcHttpAgent>;

  BaseApi() = default;

  AgentSlot& Role(ServerType serverType) const;
  Agent RequireAgent(ServerType serverType) const;
  Task<Net::RpcReply> RoleRpc(const char* caller, ServerType serverType, Net::RpcEnum rpcId, Net::BodyWriter func,
                              Net::RpcEnum carried);
  Task<std::optional<Bytes>> RoleGet(ServerType serverType, std::string url);
  Task<TimeResult> GetNetTimeByRpc(RequestFactory request, Net::ErrorCallback exp, std::int32_t trySendCount);
  RequestFactory RelayToCenter(Net::RpcEnum rid, Net::BodyWriter func);

  // Coroutines may use these after a wait, since the runtime drops them before it frees its singletons.
  mutable std::array<AgentSlot, 4> agents_;
  Event<void(ServerType, const Utils::IPPort&)> setSvrCallBack_;
  std::atomic<std::uint32_t> accountId_ = 0;
};

}  // namespace Orvalis::Base
