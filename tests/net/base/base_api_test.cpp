/*
 * Runs the `BaseApi` singleton against sandbox address, login, sdk and gateway servers on a clock
 * that the tests move. `Init` asks the address service for the login server and the login server
 * for the wanted role, or, with a second argument of true, asks the address service for the role
 * directly. The calls then go to the agent kept for that role. The `ReCall` family repeats failed
 * tries 500 ms apart and hands the last failure to an error callback, whereas a direct call throws
 * or returns an empty reply. Calls that hold secrets must be refused before anything is sent
 * unless the server is on TLS and, where domains are pinned, inside them.
 */
#include "orvalis/net/base/base_api.h"

#include <gmock/gmock.h>

#include <limits>

#include "orvalis/base/async/combine.h"
#include "orvalis/base/http/errors.h"
#include "orvalis/common/messenger/event_system.h"
#include "tests/support/test_base_servers.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using namespace std::string_literals;
using Base::BaseApi;
using Base::TimeResult;
using Net::Err;
using Net::RpcEnum;
using Net::NetData::INetPack;
using sandbox::Packer;
using sandbox::Reply;
using Utils::IPPort;
using enum BaseApi::ServerType;

// A value outside the named roles; it is printed as the bare number 7.
constexpr BaseApi::ServerType kNoRole{7};

void WriteId(INetPack& request) { request.WriteString("id"); }
// The instance is looked up at each call, so the function holds no reference that a restart could
// leave behind.
Err ReadCode(INetPack& reply) { return BaseApi::Instance().GetErrCode(reply); }

// The parameter is the `UseHttps` value written into the game's configuration.
struct FirstCall : TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(UseHttps, FirstCall, Bool());

TEST_P(FirstCall, FindsTheSdkServerAndGetsThroughAFailureAndARedirect) {
  const bool https = GetParam();
  TestHub hub({.Config = R"({"GameName": "g", "UseHttps": )"s + (https ? "true}" : "false}")});
  TestBaseServers servers(hub);
  BaseApi& api = BaseApi::Instance();

  ASSERT_TRUE(hub.Await(api.Init(sdk)));
  // The role is known by now, so this succeeds without a new look-up. The two checks below would
  // otherwise find a second request.
  EXPECT_TRUE(hub.Await(api.Init(sdk)));
  EXPECT_THAT(servers.Addresses.Requests(), ElementsAre(Field(&sandbox::Request::Target, "/addr?game=g")));
  EXPECT_THAT(servers.Login.Requests(), ElementsAre(Field(&sandbox::Request::Body, "\x87\x0D\0\0\0\0\0\x03\0sdk"s)));
  EXPECT_TRUE(hub.Console().Contains("BaseApi init sdk False (sdk.orvalis.test, 7050) True"));

  // The answers queued with `Once` are used up in order: the first try gets the 500, the second
  // gets the redirect, and the request to the new target reaches the lasting answer, whose code 1
  // is `Success`.
  servers.Sdk.Once("/client_rpc", Reply{500});
  servers.Sdk.Once("/client_rpc", Reply::Redirect("/client_rpc?moved", 308));
  servers.Sdk.OnCall(135, {Packer().U16(1)});
  // The reader must run on the main thread, because it may touch state that belongs to the game.
  const auto readOnMainThread = [](INetPack& reply) {
    EXPECT_TRUE(IsRunningOn(Context::Main));
    return ReadCode(reply);
  };
  const Task<Err> call =
      api.ReCallRpc([&] { return api.SdkSvrRpc(RpcEnum::Rpc_game_heart_beat, WriteId); }, readOnMainThread, sdk);

  // Waits until the pause before the second try has been set, without moving past it. Exactly one
  // call has been made at this point, and the frame below ends the pause.
  hub.RunUntil([&] { return hub.Runtime().UntilNextTimer() == TimeSpan(500ms); });
  EXPECT_THAT(servers.Sdk.Calls(), SizeIs(1));
  hub.Frame(500ms);
  EXPECT_EQ(hub.Await(call), Err::Success);
  EXPECT_EQ(servers.Sdk.LastRequest().Target, "/client_rpc?moved");
  // The first two bytes are equal by coincidence: the message type and this opcode are both 135.
  EXPECT_EQ(servers.Sdk.LastRequest().Body, "\x87\x87\0\0\0\0\0\x02\0id"s);
  // With HTTPS the port is the listed one plus 10000, so 7050 becomes 17050, while the log keeps
  // 7050.
  EXPECT_EQ(servers.Sdk.LastRequest().Header("Host"), https ? "sdk.orvalis.test:17050" : "sdk.orvalis.test:7050");
  // Three requests share a single handshake, so the connection survives both the failed try and
  // the redirect.
  EXPECT_EQ(servers.Sdk.Handshakes(), https ? 1 : 0);
  // The number counts the tries that are left, including the one that is starting.
  EXPECT_THAT(hub.Console().Infos(), IsSupersetOf({"ReCallRpc<Err> 2", "ReCallRpc<Err> 1",
                                                   "SdkSvrRpc: Rpc_game_heart_beat-135 sdk.orvalis.test 7050"}));
}

TEST(PinnedLookUp, TakesNoAddressOutsideThePinnedDomainsForARoleThatIsSentSecrets) {
  HubOptions options{.Config = R"({"GameName": "g", "UseHttps": true})"};
  options.Settings.Pins.Domains = {"orvalis.test"};
  TestHub hub(std::move(options));
  TestBaseServers servers(hub);
  BaseApi& api = BaseApi::Instance();
  // Whoever answers the plain look-up names an address that the build's "identity." prefix reaches over TLS.
  servers.Addresses.List("g", "identity.attacker.test:7050", "sdk");
  servers.Addresses.List("g", "files.attacker.test:7050", "file");

  EXPECT_FALSE(hub.Await(api.Init(sdk, true)));
  // A refused address leaves no agent behind for the role.
  EXPECT_FALSE(api.SdkSvr());
  EXPECT_TRUE(
      hub.Console().Contains("The look-up named (identity.attacker.test, 7050) for the sdk server, outside the pinned "
                             "domains; it is not taken."));
  // A file server is sent no secret, and the pinned ones are taken as before.
  EXPECT_TRUE(hub.Await(api.Init(file, true)));
  EXPECT_TRUE(hub.Await(api.Init(gateway, true)));

  // However a server is named, a secret goes only to a pinned host.
  api.SetSvrData(sdk, {"identity.attacker.test", 7050});
  std::exception_ptr refusal;
  // `ReCallRpc` does not throw this failure, so the callback is the way to get hold of it.
  servers.AwaitThroughRetries(api.ReCallRpc([&] { return api.SdkSvrRpc(RpcEnum::Rpc_set_identity, WriteId); }, ReadCode,
                                            sdk, [&](const std::exception_ptr& error) { refusal = error; }));
  EXPECT_TRUE(FindError<http::InsecureTransportError>(refusal)) << Describe(refusal);
}

struct BaseServerApi : Test {
  // Derived fixtures pass their own options, since the configuration has to be in place before the
  // servers and the singleton are used.
  explicit BaseServerApi(HubOptions options = {}) : hub(std::move(options)) {}

  template <class T>
  T Await(Task<T> task) {
    // The plain `hub.Await` would not do here: this variant also moves the clock through the
    // pauses between tries.
    return servers.AwaitThroughRetries(std::move(task));
  }

  // The servers are built on the hub, and the singleton is fetched after both, so the order of
  // these members matters.
  TestHub hub;
  TestBaseServers servers{hub};
  BaseApi& api = BaseApi::Instance();
  std::vector<std::string> failures;
  // Keeps just the message. A failure that holds no exception is recorded as an empty string.
  const Net::ErrorCallback record = [this](const std::exception_ptr& error) { failures.push_back(MessageOf(error)); };
};

TEST_F(BaseServerApi, TakesOnlyARealAddressFromTheAddressService) {
  // Covers a missing host, an empty body, a missing port, a second colon, and a port one above the
  // largest 16-bit value, 65535.
  for (const char* body : {":0", " :0\n", "", "host", "a:b:1", "host:65536"}) {
    servers.Addresses.List("demo", body, "file");
    EXPECT_FALSE(Await(api.Init(file, true))) << body;
  }
  EXPECT_EQ(api.FileSvr(), nullptr);

  servers.Addresses.Once("/addr", Reply::Raw("no HTTP"));
  // A broken answer gives an empty address and a report to the callback, and does not throw.
  EXPECT_EQ(Await(api.GetDnsSvrIP(file, record)), IPPort());
  EXPECT_THAT(failures, ElementsAre("GetAsync到http://addr.orvalis.test:7233/addr?game=demo&svr=file 报错:"));

  // The spaces and the line break around the address must be trimmed. The host is that of the sdk
  // server, so the call below has something to answer it.
  servers.Addresses.List("demo", " sdk.orvalis.test:7050\r\n", "file");
  ASSERT_TRUE(Await(api.Init(file, true)));
  EXPECT_TRUE(Await(api.FileSvrRpc(RpcEnum::Rpc_timestamp)));
  // Looking a role up directly leaves the login server out altogether.
  EXPECT_THAT(servers.Login.Requests(), IsEmpty());
}

TEST_F(BaseServerApi, FindsNothingWithoutALoginServerAndTriesAfreshNextTime) {
  // Only the first look-up fails, so the later calls show that the failure is not remembered.
  servers.Addresses.Once("/addr", Reply{503});
  EXPECT_FALSE(Await(api.Init(gateway)));
  EXPECT_EQ(api.LoginIP(), "");
  EXPECT_EQ(api.LoginPort(), 0);
  // Without an agent there is nothing to send to, and this is thrown to the caller instead of
  // giving an empty reply.
  EXPECT_THROW(Await(api.GatewaySvrRpc(RpcEnum::Rpc_timestamp)), InvalidOperationError);
  EXPECT_THROW(Await(api.LoginSvrGet(servers.Login.Url())), InvalidOperationError);

  // The three run at the same time and need the same login server, so each must cope with the
  // others finding it first.
  EXPECT_THAT(Await(WhenAll(std::vector{api.Init(gateway), api.Init(gateway), api.Init(sdk)})), Each(true));
  EXPECT_EQ(api.LoginPort(), 7030);
  // The sdk role is filled already, and the question then gives an empty address, not the known
  // one. Callers must not read that as a missing server.
  EXPECT_EQ(Await(api.GetSvrIpFromLogin(sdk)), IPPort());
}

TEST_F(BaseServerApi, ReportsARoleThatAnotherInitFoundMeanwhile) {
  servers.Addresses.Once("/addr", sandbox::Fault::StallBeforeHeaders);
  const Task<bool> slow = api.Init(sdk);
  // The first look-up must have taken the stall before the second `Init` starts, or the second one
  // would hang in its place.
  ASSERT_TRUE(servers.Addresses.WaitForRequests(1));
  EXPECT_TRUE(Await(api.Init(sdk)));
  servers.Addresses.Release();
  // The role was found while this call was held up, so it must report success whatever its own
  // look-up brought.
  EXPECT_TRUE(Await(slow));
}

TEST_F(BaseServerApi, TellsSubscribersOfEveryAddressAndRefusesAnUnknownRole) {
  std::vector<std::string> told;
  // The subscriber records first and then throws. The address must be stored all the same, with
  // the exception only logged.
  BaseApi::SetSvrCallBack() += [&](BaseApi::ServerType role, const IPPort& address) {
    told.push_back(EnumName(role) + " " + address.Text());
    throw Error("subscriber");
  };
  const BaseApi::Agent agent = api.SetSvrData(sdk, {"h", 1});
  EXPECT_EQ(api.SdkSvr(), agent);
  EXPECT_THAT([&] { api.SetSvrData(kNoRole, {}); }, ThrowsMessage<ArgumentError>("UnHandle serverType 7"));
  // Subscribers hear of the unknown role too, with an empty address, although the call that set it
  // throws.
  EXPECT_THAT(told, ElementsAre("sdk h:1", "7 :0"));
  EXPECT_THAT(hub.Console().Errors(), AllOf(SizeIs(2), Each(StartsWith("SetSvrCallBack Err: "))));

  // This throws at the call itself, before there is a task; `Init` below returns a task that has
  // already failed.
  EXPECT_THROW((void)api.GetSvrIpFromLogin(kNoRole), ArgumentError);
  EXPECT_TRUE(ErrorAs<ArgumentError>(api.Init(kNoRole).Failure()));
}

TEST_F(BaseServerApi, GivesUpAfterItsTriesWithTheLastFailure) {
  int tries = 0;
  // The first try throws and later ones give an empty reply, so the two kinds of failure can be
  // told apart in `failures`.
  const auto failsAtFirst = [&] {
    if (++tries == 1) throw Error("first");
    return Task<Net::RpcReply>::Completed();
  };
  // A count below 1 still makes one try. The smallest `int` is included because subtracting from
  // it would overflow.
  for (const int count : {std::numeric_limits<int>::min(), 0, 1, 3}) {
    tries = 0;
    const DateTime start = DateTime::Now();
    EXPECT_EQ(Await(api.ReCallRpc(failsAtFirst, ReadCode, sdk, record, count)), Err::ConnectError);
    EXPECT_EQ(tries, std::max(count, 1));
    // Pauses lie only between tries: three tries take 1000 ms, a single one takes no time.
    EXPECT_EQ(DateTime::Now() - start, TimeSpan(500ms * (tries - 1)));
  }
  // The callback gets the last failure, once per call. With three tries the last is an empty
  // reply, so the thrown "first" is not reported and the message is empty.
  EXPECT_THAT(failures, ElementsAre("first", "first", "first", ""));
  EXPECT_THAT(hub.Console().Errors(), AllOf(SizeIs(4), Each(StartsWith("ReCallRpc<Err> fail "))));

  hub.Console().Clear();
  tries = 0;
  // Without a count two tries are made, and a null reader is allowed.
  Await(api.ReCallRpc(failsAtFirst, nullptr, sdk));
  // The handler is not run for an empty result; it would fail the test if it were.
  Await(api.ReCall([] { return Task<std::optional<Bytes>>::Completed(); }, [](const Bytes&) { FAIL(); }, {}, 1));
  EXPECT_THAT(hub.Console().Lines(), ElementsAre("ReCallRpc 2", "ReCallRpc 1", "ReCall<Bytes> 1"));
}

TEST_F(BaseServerApi, EndsInGoodOrderInTheMiddleOfACall) {
  ASSERT_TRUE(Await(api.Init(gateway)));
  servers.Gateway.Once("/client_rpc", sandbox::Fault::StallMidBody);
  api.GetNetTimeByGatewaySvr(record).Forget();
  // With a null agent this call cannot succeed, so it is still among its tries when the hub
  // restarts, while the other one waits for the rest of a body.
  api.GetNetTimeBySvr(nullptr, record).Forget();
  ASSERT_TRUE(servers.Gateway.WaitForRequests(1));
  hub.Restart();
  // Ending the game is not a failure of the calls, so their callbacks stay silent.
  EXPECT_THAT(failures, IsEmpty());
  // The instance is fetched anew, because `api` was bound before the restart.
  EXPECT_EQ(BaseApi::Instance().GatewaySvr(), nullptr);
}

TEST_F(BaseServerApi, ReadsTheCodeOfAReplyAndAnnouncesAnUnknownOne) {
  std::vector<Err> unknown;
  Utils::EventSystem::AddListener<Err>(Base::BaseEventEnum::UnKnownErr, [&](Err code) { unknown.push_back(code); });
  const struct {
    std::uint8_t Type;
    std::string Body;
    Err Code;
    // What the next read gives after the code was taken. It shows whether the code was consumed:
    // for type 135 the reader moves on to 5, while types 254 and 255 decide the result by
    // themselves and leave the body at 1. An empty body reads as 0.
    int Next;
  } cases[] = {
      {135, Packer().U16(143).U16(5), Err::Change_times_max, 5},
      {254, Packer().U16(1), Err::Banned, 1},
      {255, Packer().U16(1), Err::Offline, 1},
      {135, "", Err::ConnectError, 0},
      {135, Packer().U16(152).U16(5), Err{152}, 5},
  };
  for (const auto& row : cases) {
    INetPack reply(ToBytes(std::string(Packer().U8(row.Type).U16(1).U32(0).Raw(row.Body))));
    EXPECT_EQ(api.GetErrCode(reply), row.Code);
    EXPECT_EQ(reply.ReadUInt16(), row.Next);
  }
  // Only a code without a name is announced, and it is still returned to the caller as it is.
  EXPECT_THAT(unknown, ElementsAre(Err{152}));
  EXPECT_THAT(hub.Console().Errors(), ElementsAre("Found UnKnown Err152"));
}

TEST_F(BaseServerApi, GetsTheTimeOverHttp) {
  servers.Addresses.Once("/addr", Reply{503});
  EXPECT_THROW(Await(api.GetNetTimeByLoginSvr()), InvalidOperationError);

  servers.Login.Once("/timestamp", Reply{500});
  servers.Login.Once("/timestamp", Reply::Text("86400\n"));
  // 86400 seconds are one day after the start of 1970, and the result is given eight hours ahead
  // of UTC, hence 8:00. The final line break is tolerated, and the 500 before it is covered by a
  // second try.
  EXPECT_EQ(Await(api.GetNetTimeByLoginSvr(record)), (TimeResult{true, DateTime(1970, 1, 2, 8, 0, 0)}));
  servers.Login.Once("/timestamp", Reply::Text("0"));
  // A zero is no time: the flag is false and the local time stands in.
  EXPECT_EQ(Await(api.GetNetTimeByLoginSvr(record)), (TimeResult{false, DateTime::Now()}));
  // Text that is no number, or a number beyond what a date can hold, is thrown to the caller. It
  // is neither retried nor sent to the callback, as the empty `failures` shows.
  for (const char* body : {"", "noon", "9223372036854775807"}) {
    servers.Login.Once("/timestamp", Reply::Text(body));
    EXPECT_THROW(Await(api.GetNetTimeByLoginSvr(record)), Error) << body;
  }
  EXPECT_THAT(failures, IsEmpty());

  servers.Login.On("/timestamp", Reply{500});
  // When the tries run out the result is the default one, not the local time as for a zero.
  EXPECT_EQ(Await(api.GetNetTimeByLoginSvr(record)), TimeResult());
  EXPECT_THAT(failures, ElementsAre(""));
}

struct BaseOperations : BaseServerApi {
  explicit BaseOperations(HubOptions options = {}) : BaseServerApi(std::move(options)) {
    // Finding the gateway also finds the login server on the way. `EXPECT` is used because a fatal
    // assertion cannot return from a constructor.
    EXPECT_TRUE(Await(api.Init(gateway)));
  }

  /// The opcode and the body of the server's latest call.
  static std::pair<int, std::string> Last(const sandbox::RpcServer& server) {
    // Needs at least one recorded call, since `back()` on an empty list is undefined.
    const sandbox::RpcCall call = server.Calls().back();
    return {call.OpCode, call.Body};
  }
};

TEST_F(BaseOperations, AskForAddressesAndTheTime) {
  EXPECT_EQ(Await(api.FetchServerAddress("sdk")), (IPPort{"sdk.orvalis.test", 7050}));
  EXPECT_THAT(Last(servers.Login), Pair(10, "\x03\0sdk"s));

  EXPECT_EQ(Await(api.GetNetTimeByGatewaySvr()), (TimeResult{true, DateTime::Now()}));
  EXPECT_THAT(Last(servers.Gateway), Pair(14, ""));
  // A time that is not positive counts as no answer, so the local time comes back with a false
  // flag.
  servers.Login.OnCall(14, {Packer().I64(-5)});
  EXPECT_EQ(Await(api.GetNetTimeBySvr(api.LoginSvr())), (TimeResult{false, DateTime::Now()}));
  EXPECT_TRUE(hub.Console().Contains("GetNetTimeByGatewaySvr result:-5"));

  servers.Login.On("/echo", [](const sandbox::Request& request) { return Reply::Text(request.Method + request.Body); });
  EXPECT_EQ(Await(api.LoginSvrPost(servers.Login.Url("/echo"), ToBytes("!"))), ToBytes("POST!"));
}

/// The servers on TLS, which a call that carries secrets needs.
struct SecureOperations : BaseOperations {
  SecureOperations() : BaseOperations({.Config = R"({"GameName": "demo", "UseHttps": true})"}) {}
};

TEST_F(SecureOperations, CheckAnIdentityAndRelayThroughTheGateway) {
  servers.Admit(7, 987654321);
  EXPECT_EQ(Await(api.CallGateWayCheckIdentity(7, 987654321))->ReadUInt16(), 1);
  EXPECT_EQ(Await(api.CallGateWayCheckIdentity(7, 1))->ReadUInt16(), 121);
  // The code is sent to the server but must not show up in the log.
  EXPECT_FALSE(hub.Console().Contains("987654321"));

  servers.OnRelayed(130, [](const sandbox::RpcCall& call) { return sandbox::RpcReply{call.Body}; });
  EXPECT_EQ(Await(api.CallRpc(RpcEnum::Rpc_game_login, WriteId))->ReadString(), "id");
  // The gateway's opcode is 116, and the real one travels inside: 130 as 82 00, then the account
  // id in four bytes, then the caller's body.
  EXPECT_THAT(Last(servers.Gateway), Pair(116, "\x82\0\0\0\0\0\x02\0id"s));
  api.SetAccountID(0x0102);
  servers.Gateway.Once("/client_rpc", Reply{500});
  // `CallRpc` makes a single try. A second one would meet the working handler and return a reply.
  EXPECT_FALSE(Await(api.CallRpc(RpcEnum::Rpc_game_login, WriteId)));
  // The account id 0x0102 is written low byte first as 02 01 00 00.
  EXPECT_THAT(Last(servers.Gateway), Pair(116, "\x82\0\x02\x01\0\0\x02\0id"s));
  // The relay through the gateway needs a writer, unlike the relay to the center, which takes null
  // and sends the opcode alone.
  EXPECT_THROW(Await(api.CallRpc(RpcEnum::Rpc_game_login, nullptr)), ArgumentError);
}

TEST_F(BaseOperations, RelayToTheCenterAndDoNotRetryAHandler) {
  servers.OnRelayed(161, [](const sandbox::RpcCall&) { return sandbox::RpcReply{Packer().U16(103)}; });
  servers.Login.Once("/client_rpc", Reply{500});
  EXPECT_EQ(Await(api.CallCenterRpc(RpcEnum::Rpc_center_reg_if, WriteId, ReadCode)), Err::Account_repeat);
  // This relay carries the inner opcode 161 as A1 00 and the body, with no account id between
  // them.
  EXPECT_THAT(Last(servers.Login), Pair(109, "\xA1\0\x02\0id"s));

  const std::size_t before = servers.Login.Calls().size();
  const auto refuse = [](INetPack&) { throw FormatError("unreadable"); };
  EXPECT_THROW(Await(api.CallCenterRpc(RpcEnum::Rpc_center_reg_if, nullptr, refuse, record)), FormatError);
  EXPECT_THAT(Last(servers.Login), Pair(109, "\xA1\0"s));
  // The server had done its work when the reader threw, so a repeat could carry out the operation
  // twice. The exception goes to the caller and skips the callback.
  EXPECT_THAT(servers.Login.Calls(), SizeIs(before + 1));
  EXPECT_THAT(failures, IsEmpty());
}

TEST_F(BaseOperations, SendNoSecretToAServerInTheClear) {
  std::vector<std::exception_ptr> refusals;
  const Net::ErrorCallback keep = [&](const std::exception_ptr& error) { refusals.push_back(error); };
  const std::function<Task<Err>()> secrets[] = {
      [&] { return api.CallCenterRpc(RpcEnum::Rpc_center_account_login, WriteId, ReadCode, keep); },
      [&] {
        return api.ReCallRpc([&] { return api.CallRpc(RpcEnum::Rpc_center_change_password, WriteId); }, ReadCode,
                             gateway, keep);
      },
      [&] {
        return api.ReCallRpc([&] { return api.CallGateWayCheckIdentity(7, 987654321); }, ReadCode, gateway, keep);
      },
  };
  const std::size_t calls = servers.Login.Calls().size() + servers.Gateway.Calls().size();
  for (const auto& send : secrets) EXPECT_EQ(servers.AwaitThroughRetries(send()), Err{});

  // The totals are unchanged, so the refusal came before a request left, on each of the tries.
  EXPECT_EQ(servers.Login.Calls().size() + servers.Gateway.Calls().size(), calls);
  ASSERT_THAT(refusals, SizeIs(3));
  for (const std::exception_ptr& refusal : refusals) {
    EXPECT_TRUE(FindError<http::InsecureTransportError>(refusal)) << Describe(refusal);
  }
  // A relay of a call that holds no secret goes as before.
  EXPECT_EQ(Await(api.CallCenterRpc(RpcEnum::Rpc_center_reg_if, WriteId, ReadCode)), Err::Not_found);
}

TEST_F(BaseOperations, SendNoLoginOrNewCredentialsInTheClearDirectlyOrRelayed) {
  // A session token, a visitor's new credentials or a binding's code, whichever server takes them.
  const RpcEnum logins[] = {
      RpcEnum::Rpc_game_login,          RpcEnum::Rpc_gateway_relay_game_login, RpcEnum::Rpc_center_create_visitor,
      RpcEnum::Rpc_center_platform_reg, RpcEnum::Rpc_center_bind_info,         RpcEnum::Rpc_center_bind_info2};
  const std::size_t calls = servers.Login.Calls().size() + servers.Gateway.Calls().size();
  for (const RpcEnum rpc : logins) {
    SCOPED_TRACE(EnumName(rpc));
    std::exception_ptr relayed, direct;
    EXPECT_EQ(servers.AwaitThroughRetries(
                  api.CallCenterRpc(rpc, WriteId, ReadCode, [&](const std::exception_ptr& error) { relayed = error; })),
              Err{});
    EXPECT_TRUE(FindError<http::InsecureTransportError>(relayed)) << Describe(relayed);
    // The direct call has no retry loop around it and throws to the caller, where the relayed one
    // reports through its callback.
    EXPECT_THROW(Await(api.GatewaySvrRpc(rpc, WriteId)), Error);
  }
  EXPECT_EQ(servers.Login.Calls().size() + servers.Gateway.Calls().size(), calls);
}

TEST_F(BaseServerApi, SendsALogToTheGatewayOnlyInTheNameOfTheLoginServer) {
  ASSERT_TRUE(Await(api.Init(gateway, true)));
  // The gateway was looked up directly, so no login server is known yet and no task is returned.
  EXPECT_FALSE(api.SendLog(login, "m", "v", "c", "d"));
  ASSERT_TRUE(Await(api.Init(login)));
  // Both servers are known now, so it is the role that is refused.
  EXPECT_FALSE(api.SendLog(gateway, "m", "v", "c", "d"));

  Await(api.SendLog(login, "m", "v", "", "d", record).value());
  // The last argument is packed first: "m", "v", "", "d" arrive as "d", "m", "v", "". Empty text
  // is still written, so the server can rely on four fields.
  EXPECT_THAT(servers.Gateway.Calls(),
              ElementsAre(FieldsAre(135, 9, 0, std::string(Packer().Text("d").Text("m").Text("v").Text("")))));
  EXPECT_THAT(failures, IsEmpty());
}

}  // namespace
}  // namespace Orvalis::test
