/*
 * Covers parsing of host and port, name resolution, and the lookup of a service's address through
 * a login server. A lookup names the wanted service and, after a space, the login server to ask;
 * it gives an empty IPPort when there is nothing to offer. Failures passed to the callback are
 * counted apart from errors that are only logged.
 */
#include <gmock/gmock.h>

#include "orvalis/net/base/address/common_svr_ip_module.h"
#include "orvalis/net/base/address/ip_util.h"
#include "tests/support/test_base_servers.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using namespace Utils;

TEST(IPUtil, ReadsOnlyAHostAndAPort) {
  // A trailing newline is accepted. Port 65535 is the highest allowed, so 65536 below gives an
  // empty result instead of wrapping to 0.
  EXPECT_EQ(IPUtil::ParseToIP_Port("10.0.0.1:65535\n"), (IPPort{"10.0.0.1", 65535}));
  EXPECT_EQ(IPUtil::ParseToIP_Port(":0"), (IPPort{"", 0}));
  for (const char* text : {"", "host", "host:", "host:65536", "host:-1", "host:x", "[::1]:80"}) {
    EXPECT_EQ(IPUtil::ParseToIP_Port(text), IPPort()) << text;
  }
}

TEST(IPUtil, ResolvesToAnIPv4AddressOnly) {
  TestRuntime runtime;
  EXPECT_EQ(IPUtil::GetHostAddresses("localhost"), "127.0.0.1");
  EXPECT_EQ(IPUtil::GetHostAddresses("::1"), "");
}

struct AddressLookUp : Test {
  template <class Module = CommonSvrIPModule>
  IPPort Find(std::string extra, bool fetch = true, std::string inUse = "") {
    const auto count = [this](const std::exception_ptr&) { ++failures; };
    return IPManager::GetIP_Port<Module>(std::move(inUse), false, fetch, std::move(extra), count).Wait();
  }

  TestHub hub;
  TestBaseServers servers{hub};
  const std::string atLogin = " login.orvalis.test:7030";
  const IPPort sdk{"sdk.orvalis.test", 7050};
  int failures = 0;
};

TEST_F(AddressLookUp, GivesOnlyAnAddressThatIsKnownAndNew) {
  EXPECT_EQ(Find("sdk" + atLogin), sdk);
  EXPECT_THAT(hub.Console().Infos(),
              Contains(MatchesRegex(R"(-=3, thread: [0-9]+ result: \(sdk.orvalis.test, 7050\))")));
  // The server offers the address already in use, which counts as nothing new, so the answer is
  // empty.
  EXPECT_EQ(Find("sdk" + atLogin, true, sdk.Text()), IPPort());
  EXPECT_EQ(Find("file" + atLogin), IPPort());
  servers.Login.Once("/client_rpc", sandbox::Reply{500});
  EXPECT_EQ(Find("sdk" + atLogin), IPPort());

  // An unknown service and a 500 reply are logged and give an empty address, but neither reaches
  // the failure callback.
  EXPECT_EQ(failures, 0);
  EXPECT_THAT(hub.Console().Errors(),
              ElementsAre("cannot get file svr from (login.orvalis.test, 7030)", HasSubstr("500"),
                          "cannot get sdk svr from (login.orvalis.test, 7030)"));
}

TEST_F(AddressLookUp, KeepsTheLastFetchedDataOfEachKind) {
  EXPECT_EQ(Find("sdk", false), IPPort());
  EXPECT_EQ(Find("sdk" + atLogin, false), IPPort());
  EXPECT_THAT(servers.Login.Calls(), IsEmpty());

  EXPECT_EQ(Find("sdk" + atLogin), sdk);
  // Without a login server nothing can be fetched, and this empty answer does not wipe the kept
  // data: the next line still finds it without a second call.
  EXPECT_EQ(Find("sdk"), IPPort());
  EXPECT_EQ(Find("sdk" + atLogin, false), sdk);
  EXPECT_THAT(servers.Login.Calls(), SizeIs(1));

  struct Picky : CommonSvrIPModule {
    // There is no co_await or co_return here, so the error is thrown by the call itself and not
    // through the returned task. The lookup still has to turn it into an empty address and a
    // counted failure.
    Task<IPPort> GetIP_Port(std::string, std::string, bool, std::string) override { throw Error("none suits"); }
  };
  EXPECT_EQ(Find<Picky>("sdk" + atLogin, false), IPPort());
  // This lookup reached the login server once more even though fetch was false.
  EXPECT_THAT(servers.Login.Calls(), SizeIs(2));
  EXPECT_EQ(failures, 3);
  EXPECT_THAT(hub.Console().Errors(),
              ElementsAre(StartsWith("----"), StartsWith("----"), MatchesRegex("---[^-]*none suits")));
}

}  // namespace
}  // namespace Orvalis::test
