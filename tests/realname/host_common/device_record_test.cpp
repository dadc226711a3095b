/*
 * Checks where the device id comes from, how long it is kept and when it is withheld, along with
 * the network state and the empty language code. A scripted native layer plays the Android
 * settings, and a digest of the engine's unique id is the fallback when they give nothing usable.
 * The id is kept for the runtime, so a new answer from the settings shows only after the engine
 * restarts.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "orvalis/common/config/common_config.h"
#include "orvalis/realname/host_common/host_common_wrapper.h"
#include "tests/support/shell.h"
#include "tests/support/test_engine.h"

namespace HostCommon::Wrapper {
namespace {

using Orvalis::sandbox::NativeObject;
using Orvalis::sandbox::NativeSide;
using Orvalis::sandbox::NativeValue;

/// The device's unique id through MD5 twice, in Base64 less its last two characters, as Python makes it.
std::string DigestOfUniqueId(Orvalis::test::TestEngine& engine) {
  // Worked out by Python, so the expected value does not come from the code under test.
  return Orvalis::test::RunShell(engine.DataFolder(), R"(python3 -c '
import base64, hashlib, sys
digest = hashlib.md5(hashlib.md5(sys.argv[1].encode()).digest()).digest()
print(base64.b64encode(digest).decode()[:-2], end="")' )" +
                                                          engine.Device().UniqueId());
}

/// An activity whose content resolver answers the secure setting "android_id" with `answer`.
void ScriptAndroidId(NativeSide& side, NativeValue answer) {
  NativeObject& resolver = side.NewObject("android.content.ContentResolver");
  // The activity hands out this very object, and the setting below compares against it.
  side.Activity().Answer("getContentResolver", &resolver);
  side.Class("android.provider.Settings$Secure")
      .Define("getString", [&resolver, answer](NativeObject* given, std::string name) {
        // A call with another resolver or another name yields a text that matches no expected id,
        // so the mistake shows up in the comparison.
        return given == &resolver && name == "android_id" ? answer : NativeValue("asked wrongly");
      });
}

TEST(DeviceRecord, TakesTheSecureSettingOrElseTheDigestOfTheUniqueId) {
  struct Case {
    const char* Name;
    bool Editor;
    std::function<void(NativeSide&)> Script;
    std::string Expected;  // Empty for the digest.
  };
  // One case finds a usable setting. In the others it is skipped, absent, null, blank or failing,
  // and the digest has to take its place.
  const Case cases[] = {
      {"the device's setting", false, [](NativeSide& side) { ScriptAndroidId(side, "9774d56d682e549c"); },
       "9774d56d682e549c"},
      {"in the editor", true, [](NativeSide& side) { ScriptAndroidId(side, "9774d56d682e549c"); }, ""},
      {"no native layer", false, [](NativeSide&) {}, ""},
      {"no such setting", false, [](NativeSide& side) { ScriptAndroidId(side, nullptr); }, ""},
      {"a blank setting", false, [](NativeSide& side) { ScriptAndroidId(side, " "); }, ""},
      {"a failing resolver", false,
       [](NativeSide& side) { side.Activity().Fail("getContentResolver", "SecurityException"); }, ""},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.Name);
    // A new engine for each case, since an id read once would be kept and hide the next script.
    Orvalis::test::TestEngine engine;
    engine.Device().Edit([&](auto& facts) { facts.Mode.IsEditor = each.Editor; });
    each.Script(engine.Native());
    const std::string expected = each.Expected.empty() ? DigestOfUniqueId(engine) : each.Expected;
    EXPECT_EQ(HostCommonWrapper().DeviceId(), expected);
    // An MD5 digest has 16 bytes, which Base64 writes as 24 characters ending in "==". Without the
    // last two, 22 remain.
    EXPECT_EQ(expected.size(), each.Expected.empty() ? 22u : expected.size());
    // The references taken to native objects must be given back on each path, the failing one
    // included.
    EXPECT_EQ(engine.Native().Count().LiveReferences, 0);
  }
}

TEST(DeviceRecord, KeepsItsIdForTheRuntimeAndHidesItWhileItMayNotBeRead) {
  Orvalis::test::TestEngine engine;
  ScriptAndroidId(engine.Native(), "first");
  auto config = Orvalis::Common::CommonConfig::GetDefaultConfig();
  config->SetChannelName("official");
  Orvalis::Common::CommonConfig::SetConfig(config, true);
  const HostCommonWrapper record;
  EXPECT_EQ(record.ChannelName_DeviceId(), "official_first");

  // The script now answers differently, but the id read first stays in force.
  ScriptAndroidId(engine.Native(), "second");
  EXPECT_EQ(record.DeviceId(), "first");
  // Withholding hides the id without forgetting it: the channel prefix remains, and "first" is
  // back once access is granted again.
  HostCommonWrapper::SetCanAccessDeviceId(false);
  EXPECT_EQ(record.DeviceId(), "");
  EXPECT_EQ(record.ChannelName_DeviceId(), "official_");
  HostCommonWrapper::SetCanAccessDeviceId(true);
  EXPECT_EQ(record.DeviceId(), "first");

  // A restart begins a new runtime, so the setting is asked afresh and gives "second", even
  // through the same record object.
  engine.Restart();
  ScriptAndroidId(engine.Native(), "second");
  EXPECT_TRUE(HostCommonWrapper::CanAccessDeviceId());
  EXPECT_EQ(record.DeviceId(), "second");
}

TEST(DeviceRecord, ReportsTheNetworkAndNoLanguage) {
  Orvalis::test::TestEngine engine;
  const HostCommonWrapper record;
  EXPECT_EQ(record.LanguageCode(), "");
  // A local connection counts as a network just as a mobile one does, and None is the case that
  // reports false.
  for (const auto [reachability, reachable] :
       {std::pair(Orvalis::Reachability::Mobile, true), std::pair(Orvalis::Reachability::None, false),
        std::pair(Orvalis::Reachability::Local, true)}) {
    engine.Device().SetReachability(reachability);
    EXPECT_EQ(record.IsNetworkReachability(), reachable);
  }
}

}  // namespace
}  // namespace HostCommon::Wrapper
