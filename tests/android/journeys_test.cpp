// The library's modules on a real Java VM, as on a phone: the maker's agents, the HTTP-DNS wrapper, the log collector
// and the device utilities are Java classes, and their answers come from Java's threads.

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "orvalis/base/async/combine.h"
#include "orvalis/base/http/network.h"
#include "orvalis/native_bridge/device/native_util.h"
#include "orvalis/native_bridge/hub/agent_hub.h"
#include "orvalis/native_bridge/logs/log_collector.h"
#include "orvalis/native_bridge/register.h"
#include "orvalis/net/register.h"
#include "orvalis/net/rpc/dns/safe_dns_resolver.h"
#include "orvalis/platform/native/attach.h"
#include "orvalis/platform/native/object.h"
#include "sandbox/backend/log_endpoint.h"
#include "sandbox/server/authority.h"
#include "sandbox/server/server.h"
#include "tests/android/java_vm.h"
#include "tests/support/test_bridge.h"
#include "tests/support/test_distro.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using CoreKit::AgentHub;
using native::Class;
using native::Object;

/// What a Java list of calls holds, as one text: "[callInitSdk(), ...]".
std::string CallsOf(const Object& object) { return object.Get<Object>("calls").Call<std::string>("toString"); }

// Looks the agent up by its full class name in the activity's `agents`: "GoogleAccount" becomes
// "com.orvalis.sdk.agent.GoogleAccountAgent". The key is made as a Java string and passed as a
// plain object.
Object Agent(const std::string& type) {
  return native::CurrentActivity().Get<Object>("agents").Call<Object>(
      "get", Object(Class::Require("java.lang.String").New("com.orvalis.sdk.agent." + type + "Agent")));
}

// `game` is built before the constructor's body and destroyed after the destructor's. The first
// `TakeJvmOutput` therefore drops what earlier tests and the building of `game` printed, and the
// check covers the time from there to the end of the test body.
struct OnJvm : Test {
  OnJvm() { TakeJvmOutput(); }
  ~OnJvm() override { EXPECT_EQ(TakeJvmOutput(), "") << "The VM's JNI checks found a fault."; }

  /// Starts the engine with the agent hub, whose agents the SDK then announces.
  void StartHub() {
    // The configuration and the registration come before `Start`, and the agents are announced
    // only once the engine runs. `RunUntil` then keeps the game going until the hub reports that
    // it is ready.
    PackageDistroConfig(kChannelDistroConfig);
    RegisterNativeBridge();
    game->Start();
    native::CurrentActivity().Call("announceAgents");
    game.RunUntil(&AgentHub::Inited);
  }

  JvmHub game;
};

TEST_F(OnJvm, TheAgentHubLinksItsAgentsInitialisesTheSdkAndHearsLoginAndLogout) {
  StartHub();
  AgentHub& hub = AgentHub::Instance();
  EXPECT_EQ(CallsOf(native::CurrentActivity()),
            "[getUnlinkAgent(com.orvalis.sdk.agent.GoogleAccountAgent), "
            "getUnlinkAgent(com.orvalis.sdk.agent.XiaoMiAdAgent), "
            "getUnlinkAgent(com.orvalis.sdk.agent.XiaoMiSpecialAgent), callInitSdk()]");
  // Only the beginning is compared, because the list goes on growing: the login and logout below
  // are added to the same one.
  EXPECT_THAT(
      CallsOf(Agent("GoogleAccount")),
      StartsWith(R"([callLinkAgent(AgentHub/AndroidAccountAgent_0, {"clientId":"demo-client","appKey":"k3y"}))"));
  EXPECT_TRUE(hub.Special().SdkInited());

  std::vector<std::string> heard;
  // Both handlers compare their thread with this one, since an answer that begins on a Java thread
  // has to be handed over to the main thread before the game hears it.
  const auto mainThread = std::this_thread::get_id();
  hub.Callback().onLogin += [&](const std::string& credential, const auto&) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    heard.push_back("login " + credential);
  };
  hub.Callback().onLogout += [&](const auto&) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    heard.emplace_back("logout");
  };
  hub.Account().callLogin("");
  // The logout is asked for only after the login has been heard, which fixes the order of the two
  // entries in `heard`.
  game.RunUntil([&] { return !heard.empty(); });
  hub.Account().callLogout("");
  game.RunUntil([&] { return heard.size() == 2; });
  EXPECT_THAT(heard, ElementsAre(HasSubstr("jvm-ticket"), "logout"));
  EXPECT_THAT(CallsOf(Agent("GoogleAccount")), HasSubstr("callLogin(), callLogout()]"));
  EXPECT_THAT(game.Console().Errors(), IsEmpty());
}

TEST_F(OnJvm, TheHttpDnsBridgeResolvesAHostOnItsWorkerThread) {
  RegisterNet();
  game->Start();
  const Class wrapper = Class::Require("com.orvalis.sdk.wrapper.AlipdnsWrapper");
  wrapper.CallStatic("list", "game.invalid", "127.0.0.3;127.0.0.4");
  // Empties the record of asking threads, so that the check below sees the one lookup made by this
  // test and nothing earlier.
  wrapper.GetStatic<Object>("askers").Call("clear");

  std::vector<std::string> resolved;
  for (const auto& address : game.Await(SafeDNSResolver::Resolve("game.invalid"))) {
    resolved.push_back(address.ToString());
  }
  EXPECT_THAT(resolved, ElementsAre("127.0.0.3", "127.0.0.4"));
  // The worker is no Java thread: the bridge attached it for the call.
  EXPECT_EQ(wrapper.GetStatic<Object>("askers").Call<std::string>("toString"), "[Orvalis native]");
  void* env = nullptr;
  // `GetEnv` never attaches, so asking cannot change the answer: a pool thread is found detached
  // once the lookup is over.
  EXPECT_EQ(game.Runtime().Await(RunOnPool([&] { return Jvm()->GetEnv(&env, JNI_VERSION_1_6); })), JNI_EDETACHED);
}

TEST_F(OnJvm, TheLogCollectorHearsTheSystemLogFromTheCollectorsThread) {
  const sandbox::Authority root;
  sandbox::Server server{root.Issue({"127.0.0.1"})};
  const sandbox::LogEndpoint endpoint{server};
  // The server's certificate is issued by a root made for this test, so the root must be trusted
  // before the collector sends anything.
  http::SetTrustRoots(root.Pem());
  const Class systemLog = Class::Require("com.orvalis.logcollector.LogCollector");
  {
    CoreKit::Util::LogCollector collector;
    // The temporary thread is joined at once. The collector is thus started from a thread that no
    // longer exists when the first line is written, and must still hear it.
    std::jthread([&] { collector.Start(endpoint.Url(), "s"); }).join();
    EXPECT_EQ(systemLog.CallStatic<int>("readers"), 1);
    // The Chinese characters check the text on its whole way, from C++ into a Java string, back
    // again and over HTTP.
    systemLog.CallStatic("write", "03-04 12:00:00 I/game: 你好");
  }
  EXPECT_THAT(endpoint.WaitForPosts(1), ElementsAre(FieldsAre("1", "s", "03-04 12:00:00 I/game: 你好", false)));
  // The collector's scope has ended, so its reader must be gone: the count falls from 1 to 0.
  EXPECT_EQ(systemLog.CallStatic<int>("readers"), 0);
}

TEST_F(OnJvm, TheDatePickerAnswersOnTheMainThreadThroughProxiesThatJavaCallsOnItsUiThread) {
  StartHub();

  std::optional<DateTime> picked;
  const auto mainThread = std::this_thread::get_id();
  // The picker opens on 4 March and the answer expected is 5 March, so a callback that merely
  // handed back the starting date would fail.
  CoreKit::NativeUtil::Inst()->CallShowDatePicker(
      [&, mainThread](DateTime day) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        picked = day;
      },
      DateTime(2024, 3, 4));
  game.RunUntil([&] { return picked.has_value(); });
  EXPECT_EQ(*picked, DateTime(2024, 3, 5));
  EXPECT_EQ(Class::Require("android.app.DatePickerDialog").GetStatic<std::string>("shownOn"), "ui");
  EXPECT_EQ(CoreKit::NativeUtil::GetAndroidID(), "a1b2c3d4e5f60718");
  // The expected country is read from Java's own default locale, so the test does not depend on
  // the settings of the machine.
  EXPECT_EQ(CoreKit::NativeUtil::GetCountryCode(),
            Class::Require("java.util.Locale").CallStatic<Object>("getDefault").Call<std::string>("getCountry"));
}

TEST_F(OnJvm, AThousandCallsFromPoolThreadsLeaveNoReferenceBehind) {
  const Class probe = Class::Require("com.orvalis.test.Probe");
  probe.CallStatic("forgetHandedOut");
  // Taken while `probe` already holds its reference, which is then part of both counts.
  const int baseline = game.Host().LiveReferences();
  std::vector<Task<std::string>> calls;
  for (int i = 0; i < 1000; ++i) {
    calls.push_back(RunOnPool([probe] {
      // Declared first and so destroyed last: `made` lets go of its Java object while the thread
      // is still attached.
      const native::AttachScope attached;
      const Object made = probe.CallStatic<Object>("make");
      return made.Call<std::string>("describe", made) + made.Get<std::string>("name");
    }));
  }
  // Every call is awaited before the references are counted, so none of the thousand is still
  // under way.
  for (Task<std::string>& call : calls) EXPECT_THAT(game.Runtime().Await(std::move(call)), StartsWith("Probe made"));
  EXPECT_EQ(game.Host().LiveReferences(), baseline);
  // The library's own count could be wrong in the same way as its releases, so the Java side is
  // asked too, by plain JNI.
  EXPECT_EQ(JvmHub::StaticInt("com.orvalis.test.Probe", "stillHeld"), 0);
}

TEST_F(OnJvm, EndingTheRuntimeWithCallsInFlightIsClean) {
  const Class probe = Class::Require("com.orvalis.test.Probe");
  std::atomic<int> answered = 0;
  for (int i = 0; i < 4; ++i) {
    game.Runtime().Post(Context::Pool, [probe, &answered] {
      const native::AttachScope attached;
      const std::stop_token ending = Runtime::Current().Ending();
      // Nothing but the end of the runtime stops these four loops, so `Restart` meets them in the
      // middle of their calls.
      while (!ending.stop_requested()) {
        (void)probe.CallStatic<Object>("make").Get<std::string>("name");
        ++answered;
      }
    });
  }
  // Java's own threads call a proxy and send messages all the while.
  const Class systemLog = Class::Require("com.orvalis.logcollector.LogCollector");
  std::atomic<int> heard = 0;
  CoreKit::Util::LogcatListener listener;
  listener.logMessageReceivedThreaded() += [&](std::string_view) { ++heard; };
  listener.Start();
  systemLog.CallStatic("startWriting");
  probe.CallStatic("keep", native::MakeProxy("com.orvalis.test.Callback",
                                             {{"answer", [](std::string, int, bool) { return std::string("yes"); }},
                                              {"count", [] { return 5; }},
                                              {"yes", [] { return true; }},
                                              {"nothing", [](Object) {}}}));
  // The first three parts are the answers of "answer", "count" and "yes". After the restart the
  // same question gives "null/0/false", while the rest of the text stays as it is.
  EXPECT_EQ(probe.CallStatic<std::string>("askKept"), "yes/5/true/true/asker");
  // Waits for more than 100 calls in each direction, so that traffic is flowing both ways when the
  // runtime ends.
  game.RunUntil([&] { return answered > 100 && heard > 100; });

  game.Restart();
  // Taken after `Restart` has returned: messages heard while the runtime was ending are allowed,
  // later ones are not.
  const int heardAtTheEnd = heard;
  WaitUntil([] { return JvmHub::StaticInt("com.orvalis.logcollector.LogCollector", "readers") == 1; });
  std::this_thread::sleep_for(50ms);  // The writer carries on, and the old proxy must no longer answer.
  EXPECT_EQ(heard, heardAtTheEnd) << "A proxy of the ended runtime was answered.";
  Class::Require("com.orvalis.logcollector.LogCollector").CallStatic("stopAll");
  // A proxy that Java keeps beyond its runtime answers zeros, and throws nothing into Java.
  EXPECT_EQ(Class::Require("com.orvalis.test.Probe").CallStatic<std::string>("askKept"), "null/0/false/true/asker");
  // `Each` also holds for an empty list: there may be no errors at all, but any that occur must be
  // of this kind.
  EXPECT_THAT(game.Console().Errors(), Each(HasSubstr("receives the native message hear")));
}

// A plain test without the fixture, because the hub has to end in the middle: the proxy is made in
// the inner scope and called after it.
TEST(AfterTheGame, AProxyThatJavaKeptAnswersZerosAndThrowsNothingIntoJava) {
  {
    const JvmHub game;
    Class::Require("com.orvalis.test.Probe")
        .CallStatic("keep", native::MakeProxy("com.orvalis.test.Callback", {{"count", [] { return 5; }}}));
  }
  // No runtime is left at this point, so the question goes through `StaticText`, which needs
  // nothing but the VM.
  EXPECT_EQ(JvmHub::StaticText("com.orvalis.test.Probe", "askKept"), "null/0/false/true/asker");
}

}  // namespace
}  // namespace Orvalis::test
