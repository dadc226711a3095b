/*
 * Runs RealNameApi against sandbox servers and checks both ends of a call: the bytes that the
 * server received and the fields of the result. A test prepares the service's records or a canned
 * reply, awaits the task through its retries and then reads the server's recorded calls.
 * ServerCalls does this over HTTPS for packet layouts, refusals and retries. Wire puts a tap
 * before the sdk server and chooses plain HTTP or TLS, to show which calls may carry identity
 * data. Both reach the API through singletons, so they set the sdk address anew when they are
 * built.
 */
#include "orvalis/realname/net/real_name_api.h"

#include <gmock/gmock.h>

#include "orvalis/base/http/errors.h"
#include "orvalis/base/http/network.h"
#include "sandbox/rpc/fields.h"
#include "sandbox/rpc/real_name_service.h"
#include "tests/realname/real_name_fixture.h"
#include "tests/support/test_base_servers.h"
#include "tests/support/wire_tap.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using namespace std::string_literals;
using Base::BaseApi;
using Net::Err;
using RealName::RealNameApi;
using sandbox::Packer;
using sandbox::RealNameService;
using sandbox::Reply;
using sandbox::RpcReply;

// The birth time of a result that the server refused or that was never sent. It differs from 0,
// which a failed connection gives.
constexpr std::int64_t kLeast = INT64_MIN;
constexpr const char* kNumber = "110105201006151234";
// Midnight of 15 June 2010 at UTC+8, the date that stands in kNumber as 20100615.
constexpr std::int64_t kBirth = 1276531200;

struct ServerCalls : Test {
  ServerCalls() {
    BaseApi::Instance().SetSvrData(BaseApi::ServerType::sdk,
                                   {sandbox::BaseServers::kSdk.Host, sandbox::BaseServers::kSdk.Port});
  }

  template <class T>
  T Await(Task<T> task) {
    return servers.AwaitThroughRetries(std::move(task));
  }
  void Await(Task<> task) { servers.AwaitThroughRetries(std::move(task)); }

  // Needs at least one recorded call, as back() on an empty list is undefined.
  std::string LastBody() const { return servers.Sdk.Calls().back().Body; }

  // Looks for the name, the number and the birth time in decimal digits in every console line so
  // far, so it belongs after the calls.
  void ExpectNoSecretInTheLog() {
    for (const std::string& line : hub.Console().Lines()) {
      EXPECT_THAT(line, Not(AnyOf(HasSubstr("王小明"), HasSubstr(kNumber), HasSubstr(std::to_string(kBirth)))));
    }
  }

  // The order of these members matters: the servers need the hub and the service needs the
  // servers, and destruction runs the other way round.
  TestHub hub{{.Config = kHttpsConfig}};
  TestBaseServers servers{hub};
  RealNameService service{servers.Sdk};
  RealNameApi& api = RealNameApi::Instance();
  int failures = 0;
  // Counts reports to the caller, not attempts: a call that fails twice on its way still adds one.
  const Net::ErrorCallback count = [this](const std::exception_ptr&) { ++failures; };
};

TEST_F(ServerCalls, ASetSendsTheNumberBeforeTheNameAndKeepsNoName) {
  // The server has to know this number with its name and birth time for the set below to succeed.
  service.Know(kNumber, {"王小明", kBirth});
  const auto result = Await(api.SetRealNameInfo("王小明", kNumber, "official_dev-1", false, count));

  EXPECT_EQ(servers.Sdk.Calls().back().OpCode, 162);
  // Strings go out behind a two-byte little-endian length in bytes: 0x12 is 18 for the number, 9
  // is three characters of three UTF-8 bytes, 0x0e is 14 for the id. The single zero after the id
  // is the `false` argument. The s suffix keeps the embedded zeros, at which a plain literal would
  // end.
  EXPECT_EQ(LastBody(), "\x12\0"s + kNumber + "\x09\0王小明"s + "\x0e\0official_dev-1\0\x04\0demo"s);
  EXPECT_EQ(result.Code, Err::Success);
  EXPECT_EQ(result.BirthUnix, kBirth);
  EXPECT_EQ(result.RemainModifyTimes, 1);
  EXPECT_NE(result.Hash, 0U);
  // The result carries a mask in place of the name that was sent.
  EXPECT_EQ(result.Name, "***");
  EXPECT_EQ(failures, 0);
  ExpectNoSecretInTheLog();
}

TEST_F(ServerCalls, RefusalsCarryTheLeastBirthTime) {
  const struct {
    RpcReply Reply;
    Err Code;
    std::uint8_t Remain;
  } cases[] = {
      {{Packer().U16(143).U8(0)}, Err::Change_times_max, 0},
      {{Packer().U16(143).U8(2)}, Err::Change_times_max, 2},
      {{Packer().U16(150).I64(5).U8(9)}, Err::NRIC_not_match, 0},
      // A short reply reads zeros where it ends, and does not move on: the one byte becomes the changes left.
      {{Packer().U16(1).Raw("\x01")}, Err::Success, 1},
  };
  for (const auto& row : cases) {
    // The canned reply answers the call in place of the service, so the code and the rest of the
    // payload are free to vary.
    servers.Sdk.OnCall(162, row.Reply);
    const auto result = Await(api.SetRealNameInfo("王小明", kNumber, "id", true));
    EXPECT_EQ(result.Code, row.Code);
    EXPECT_EQ(result.BirthUnix, row.Code == Err::Success ? 0 : kLeast);
    EXPECT_EQ(result.RemainModifyTimes, row.Remain);
    EXPECT_EQ(result.Name, row.Code == Err::Success ? "***" : "");
  }
  // The flag follows the three strings: 2 + 18 bytes for the number, 2 + 9 for the name and 2 + 2
  // for "id" make 35. Here it is 1, as the call passed true.
  EXPECT_EQ(servers.Sdk.Calls().back().Body.substr(35, 1), "\x01");
}

TEST_F(ServerCalls, AnIncompleteSetSendsNothingAndReportsNoFailure) {
  // Each row leaves out one of the three strings. The result is then made without a request, and
  // the error callback stays silent although the code is an error.
  for (const auto& [name, number, id] :
       {std::tuple{"", kNumber, "id"}, {"王小明", "", "id"}, {"王小明", kNumber, ""}}) {
    const auto result = Await(api.SetRealNameInfo(name, number, id, false, count));
    EXPECT_EQ(result.Code, Err::Unknow_error);
    EXPECT_EQ(result.BirthUnix, kLeast);
  }
  EXPECT_THAT(servers.Sdk.Calls(), IsEmpty());
  EXPECT_EQ(failures, 0);
}

TEST_F(ServerCalls, AGetReadsThePendingFlagAndTheBanPacket) {
  service.SetRecord("1001", {kBirth, 1, 77, true, kNumber});
  const auto pending = Await(api.GetRealNameInfo("1001"));
  // The literal is split after \0 because the digits of "1001" would otherwise be read as part of
  // an octal escape.
  EXPECT_EQ(LastBody(),
            "\x04\0"
            "1001\x04\0demo"s);
  EXPECT_EQ(pending.Code, Err::Success);
  EXPECT_TRUE(pending.Pending);
  EXPECT_EQ(pending.Hash, 77U);

  EXPECT_EQ(Await(api.GetRealNameInfo("nobody")).Code, Err::Not_found);

  // Code 1 with a birth time would read as a success. The ban must win over the payload, so no
  // birth time is taken from it.
  servers.Sdk.OnCall(163, RpcReply{Packer().U16(1).I64(kBirth), sandbox::Prefix::None, 254});
  const auto banned = Await(api.GetRealNameInfo("1001"));
  EXPECT_EQ(banned.Code, Err::Banned);
  EXPECT_EQ(banned.BirthUnix, kLeast);
  EXPECT_FALSE(banned.Pending);
}

// A report that nobody waits for may reach the server after the test's records have gone.
TEST_F(ServerCalls, ACallAfterTheServiceEndedIsAnsweredAsUnknown) {
  std::make_unique<RealNameService>(servers.Sdk).reset();
  EXPECT_EQ(Await(api.GetRealNameInfo("1001")).Code, Err::Not_found);
}

TEST_F(ServerCalls, AnUnreachableServerIsTriedTwiceAndGivesTheEmptyResult) {
  // One failure for the first try and one for the retry. The 500 ms measured below are the wait
  // between the two, and the callback hears of the failure once.
  servers.Sdk.Once(sandbox::RpcServer::kPath, Reply{500});
  servers.Sdk.Once(sandbox::RpcServer::kPath, Reply{500});
  const auto start = hub.Clock().Elapsed();
  const auto result = Await(api.GetRealNameInfo("1001", count));
  EXPECT_THAT(servers.Sdk.Calls(), SizeIs(2));
  EXPECT_EQ(hub.Clock().Elapsed() - start, TimeSpan(500ms));
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(result.Code, Err::ConnectError);
  EXPECT_EQ(result.BirthUnix, 0);

  servers.Sdk.Once(sandbox::RpcServer::kPath, Reply{500});
  servers.Sdk.Once(sandbox::RpcServer::kPath, Reply{500});
  // No answer gives zeros, while the answer of a server without a record gives -1 for day and
  // seconds. A caller can thus tell the two apart.
  const auto silence = Await(api.GetPlayedTime("1001"));
  EXPECT_EQ(std::tuple(silence.DayIndex, silence.PlayedSeconds, silence.Spending), std::tuple(0, 0, 0.0F));
  const auto refusal = Await(api.GetPlayedTime("1001"));
  EXPECT_EQ(std::tuple(refusal.DayIndex, refusal.PlayedSeconds, refusal.Spending), std::tuple(-1, -1, 0.0F));
}

TEST_F(ServerCalls, PlayedTimeSendsSpendingLastAndOnlyAboveZero) {
  Await(api.SetPlayedTime("1001", 8830, 3600, 0));
  // Day and seconds are four-byte little-endian integers: 0x227e is 8830 and 0x0e10 is 3600. With
  // a spending of 0 the body ends after "demo".
  EXPECT_EQ(LastBody(),
            "\x04\0"
            "1001"s +
                "\x7e\x22\0\0"
                "\x10\x0e\0\0"
                "\x04\0demo"s);
  Await(api.SetPlayedTime("1001", 8830, 3600, 2.5F));
  // The same body with four more bytes at its end: 2.5 as a little-endian float, 0x40200000.
  EXPECT_EQ(LastBody(),
            "\x04\0"
            "1001"s +
                "\x7e\x22\0\0"
                "\x10\x0e\0\0"
                "\x04\0demo"
                "\0\0\x20\x40"s);

  const auto played = Await(api.GetPlayedTime("1001"));
  EXPECT_EQ(std::tuple(played.DayIndex, played.PlayedSeconds, played.Spending), std::tuple(8830, 3600, 2.5F));
  Await(api.HeartBeat("1001"));
  EXPECT_THAT(service.HeartBeats(), ElementsAre("1001"));
}

TEST_F(ServerCalls, ACopyMovesTheServersRecord) {
  service.SetRecord("official_dev-1", {kBirth, 1, 77, false, kNumber});
  // The source id comes first and the target second, both in the arguments and in the body.
  const auto copied = Await(api.SetRealNameInfoByAccountIdOrDeviceId("official_dev-1", "1001"));
  EXPECT_EQ(LastBody(),
            "\x0e\0official_dev-1\x04\0"
            "1001\x04\0demo"s);
  EXPECT_EQ(copied.Code, Err::Success);
  EXPECT_EQ(copied.BirthUnix, kBirth);
  EXPECT_EQ(copied.Name, "***");
  EXPECT_EQ(service.RecordOf("1001")->BirthUnix, kBirth);

  const auto missing = Await(api.SetRealNameInfoByAccountIdOrDeviceId("nobody", "1001"));
  EXPECT_EQ(std::tuple(missing.Code, missing.BirthUnix, missing.Name), std::tuple(Err::Not_found, kLeast, ""s));
}

TEST_F(ServerCalls, TheNetworkTimeComesFromTheSdkServer) {
  EXPECT_EQ(Await(api.GetNetTime()).NetTime, DateTime::Now());
  // A time of zero or below is not accepted: the result is marked false and carries the local time
  // instead.
  for (const char* body : {"0", "-5"}) {
    servers.Sdk.Once(sandbox::BaseServers::kTimePath, Reply::Text(body));
    EXPECT_EQ(Await(api.GetNetTimeByLoginSvr()), (Base::TimeResult{false, DateTime::Now()}));
  }
  // These seconds are 04:00 UTC, and the expected DateTime is 12:00, the same moment at UTC+8.
  servers.Sdk.Once(sandbox::BaseServers::kTimePath, Reply::Text("1709524800"));
  EXPECT_EQ(Await(api.GetNetTimeByLoginSvr()), (Base::TimeResult{true, DateTime(2024, 3, 4, 12, 0, 0)}));
  EXPECT_TRUE(hub.Console().Contains("GetNetTimeByLoginSvr:https://sdk.orvalis.test:17050/timestamp"));
}

/// The base servers over plain HTTP or TLS, with a tap in front of the sdk server that sees the bytes on the wire.
struct Wire {
  explicit Wire(bool https, bool clearSecrets = false)
      : hub({.Config = https ? kHttpsConfig : HubOptions().Config, .Settings = Settings(clearSecrets)}) {
    constexpr sandbox::BaseServers::Address kSdk = sandbox::BaseServers::kSdk;
    // Connections to the sdk host are led to the tap, which passes them on to the real port. Under
    // HTTPS the port to map is 10000 higher, although SetSvrData is given the plain one in both
    // cases.
    http::MapHost({kSdk.Host, static_cast<std::uint16_t>(kSdk.Port + (https ? 10000 : 0))}, {"127.0.0.1", tap.Port()});
    BaseApi::Instance().SetSvrData(BaseApi::ServerType::sdk, {kSdk.Host, kSdk.Port});
    // The records exist in both modes, so a call that fails over plain HTTP does not fail for want
    // of data.
    service.Know(kNumber, {"王小明", kBirth});
    service.SetRecord("1001", {kBirth, 1, 77, false, kNumber});
  }

  // Static because it runs in the initializer of `hub`, before any member exists.
  static BuildSettings Settings(bool clearSecrets) {
    BuildSettings settings = TestSettings();
    settings.DangerouslyAllowSecretsOverPlainHttp = clearSecrets;
    return settings;
  }

  template <class T>
  T Await(Task<T> task) {
    return servers.AwaitThroughRetries(std::move(task));
  }

  TestHub hub;
  TestBaseServers servers{hub};
  RealNameService service{servers.Sdk};
  // Must come after `servers`, whose port it takes.
  WireTap tap{servers.Sdk.Port()};
  RealNameApi& api = RealNameApi::Instance();
  std::vector<std::exception_ptr> failures;
  const Net::ErrorCallback record = [this](const std::exception_ptr& error) { failures.push_back(error); };
};

TEST(IdentityData, NeverCrossesTheWireInTheClear) {
  {
    // The block ends this Wire before the plain one is built, as both set the same singletons and
    // map the same host.
    Wire tls(true);
    EXPECT_EQ(tls.Await(tls.api.SetRealNameInfo("王小明", kNumber, "1001", false, tls.record)).Code, Err::Success);
    EXPECT_EQ(tls.Await(tls.api.GetRealNameInfo("1001", tls.record)).BirthUnix, kBirth);
    // The server did read the number and the tap did see bytes, so its absence from them means
    // encryption and not a missing request.
    EXPECT_THAT(tls.servers.Sdk.Calls().front().Body, HasSubstr(kNumber));
    EXPECT_THAT(tls.tap.Written(), AllOf(Not(IsEmpty()), Not(HasSubstr(kNumber)), Not(HasSubstr("王小明"))));
    EXPECT_THAT(tls.failures, IsEmpty());
  }
  Wire plain(false);
  const auto set = plain.Await(plain.api.SetRealNameInfo("王小明", kNumber, "1001", false, plain.record));
  EXPECT_THAT(plain.tap.Written(), AllOf(Not(HasSubstr(kNumber)), Not(HasSubstr("王小明"))));
  EXPECT_EQ(set.Code, Err::ConnectError);
  // The replies of these two would bring the birth time and the server's copy of the name.
  EXPECT_EQ(plain.Await(plain.api.GetRealNameInfo("1001", plain.record)).Code, Err::ConnectError);
  EXPECT_EQ(plain.Await(plain.api.SetRealNameInfoByAccountIdOrDeviceId("1001", "1002", plain.record)).Code,
            Err::ConnectError);
  // The refusal comes before anything is sent: no call arrives and not one byte passes the tap.
  EXPECT_THAT(plain.servers.Sdk.Calls(), IsEmpty());
  EXPECT_EQ(plain.tap.Written(), "");
  ASSERT_THAT(plain.failures, SizeIs(3));
  for (const std::exception_ptr& failure : plain.failures) {
    // ConnectError alone could also mean an unreachable server; the error inside the callback's
    // exception tells the refusal apart.
    const auto* refusal = FindError<http::InsecureTransportError>(failure);
    ASSERT_TRUE(refusal) << MessageOf(failure);
    EXPECT_THAT(refusal->Message(), HasSubstr("sdk.orvalis.test"));
  }

  // What names only the player and counts play goes as before.
  plain.Await(plain.api.HeartBeat("1001"));
  plain.Await(plain.api.SetPlayedTime("1001", 8830, 3600, 0));
  EXPECT_EQ(plain.Await(plain.api.GetPlayedTime("1001")).DayIndex, 8830);
  EXPECT_THAT(plain.servers.Sdk.Calls(), SizeIs(3));
}

TEST(IdentityData, CrossesInTheClearOnlyWhereTheBuildSaysSo) {
  // The same set that is refused above now succeeds, with the number readable on the wire.
  Wire plain(false, /*clearSecrets=*/true);
  EXPECT_EQ(plain.Await(plain.api.SetRealNameInfo("王小明", kNumber, "1001", false, plain.record)).Code, Err::Success);
  EXPECT_THAT(plain.tap.Written(), HasSubstr(kNumber));
  EXPECT_THAT(plain.failures, IsEmpty());
}

TEST_F(ServerCalls, LogTagsHashAnythingButDigits) {
  // An id of digits alone gets no hash. The empty id does not count as one and gives "0".
  EXPECT_EQ(RealNameApi::GetAccountIdOrDeviceIdHash("1001"), "");
  EXPECT_EQ(RealNameApi::GetAccountIdOrDeviceIdHash("a"), "2825181984");
  EXPECT_EQ(RealNameApi::GetAccountIdOrDeviceIdHash(""), "0");
}

}  // namespace
}  // namespace Orvalis::test
