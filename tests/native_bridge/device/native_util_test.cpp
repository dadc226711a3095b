#include "orvalis/native_bridge/device/native_util.h"

#include <gmock/gmock.h>

#include "orvalis/native_bridge/device/area_detect_util.h"
#include "orvalis/native_bridge/device/internal/date_callback.h"
#include "orvalis/native_bridge/device/permission_util.h"
#include "sandbox/device/system_services.h"
#include "tests/support/shell.h"
#include "tests/support/test_bridge.h"

namespace CoreKit {
namespace {

using namespace Orvalis;
using sandbox::SystemServices;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

TEST(DeviceIds, ThePlatformIdIsKeptOnceItIsNotEmpty) {
  test::TestEngine engine;
  EXPECT_THROW(NativeUtil::GetUniqueId(), native::Failure);
  for (const auto& [answer, id] : {std::pair("", ""), {"first", "first"}, {"second", "first"}}) {
    SystemServices::Install(engine.Native(), {.PlatformId = answer});
    EXPECT_EQ(NativeUtil::GetUniqueId(), id);
  }
}

TEST(DeviceIds, TheEditorHashesTheDevicesOwnId) {
  test::TestEngine engine;
  engine.Device().Edit([](sandbox::DeviceFacts& facts) {
    facts.Mode.IsEditor = true;
    facts.UniqueId = "desk";
  });
  const std::string hash =
      test::RunShell(engine.DataFolder(), "printf desk | openssl md5 -binary | openssl md5 -binary | base64");
  EXPECT_EQ(NativeUtil::GetUUID(), "default_device_id");
  EXPECT_EQ(NativeUtil::GetUniqueId(), hash.substr(0, 22));
}

TEST(AreaDetect, EveryStrategyTellsChinaAndItsMainland) {
  using enum AreaDetectUtil::CountryDetectionStrategy;
  const struct {
    std::string Language, Culture, Country;
    bool China, Mainland;
  } places[] = {{"ChineseSimplified", "zh-CN", "CN", true, true},
                {"Chinese", "zh-CN", "CN", true, true},
                {"ChineseTraditional", "zh-TW", "TW", true, false},
                {"ChineseTraditional", "zh-MO", "MO", true, false},
                {"Vietnamese", "zh", "VN", false, false}};
  test::TestEngine engine;
  for (const auto& place : places) {
    SCOPED_TRACE(place.Country);
    engine.Device().Edit([&](auto& facts) { facts.Locale = {.Language = place.Language, .Culture = place.Culture}; });
    SystemServices::Install(engine.Native(), {.Country = place.Country});
    for (const auto strategy : {SystemLanguage, CultureInfo, Native}) {
      EXPECT_EQ(AreaDetectUtil::IsChina(strategy), place.China);
      EXPECT_EQ(AreaDetectUtil::IsChinaMainLand(strategy), place.Mainland);
    }
    EXPECT_EQ(AreaDetectUtil::IsChinaByNativeIOS(), place.China);
    EXPECT_EQ(AreaDetectUtil::IsChinaMainLandByNativeIOS(), place.Mainland);
    EXPECT_TRUE(AreaDetectUtil::Detect(AreaDetectUtil::Language{place.Language}) &&
                AreaDetectUtil::Detect(place.Culture));
    EXPECT_EQ(AreaDetectUtil::Detect("CN", false, ""), place.Mainland);
    EXPECT_EQ(AreaDetectUtil::Detect("cn", true, "zh_CN"), place.Mainland);
    EXPECT_FALSE(AreaDetectUtil::Detect("cn", false, ""));
    EXPECT_TRUE(AreaDetectUtil::Detect("cn", true, ""));
  }
  EXPECT_TRUE(engine.Console().Contains("IsChinaByNativeAndroid:TW"));
}

TEST(StoreChecks, AreFalseWhenTheAgentIsMissingOrFails) {
  test::TestEngine engine;
  const auto util = NativeUtil::Inst();
  EXPECT_FALSE(util->callIsGooglePlayServicesAvailable());
  engine.Native().FailOnMissingClasses();
  EXPECT_FALSE(util->callIsGooglePlayGamesInstalled());

  SystemServices::Install(engine.Native(), {.IsStoreBuild = true});
  EXPECT_TRUE(util->callIsGooglePlayServicesAvailable());
  EXPECT_FALSE(util->callIsGooglePlayGamesInstalled());

  engine.Native().Class("com.orvalis.sdk.agent.GooglePlaySpecialAgent").Fail("isGooglePlayServicesAvailable", "broken");
  EXPECT_FALSE(util->callIsGooglePlayServicesAvailable());
  EXPECT_THAT(engine.Console().Lines(),
              ElementsAre(StartsWith("[MT] GooglePlaySpecialAgent class not found,api: isGooglePlayServicesAvailable "),
                          StartsWith("[MT] GooglePlaySpecialAgent class not found,api: isGooglePlayGamesInstalled "),
                          StartsWith("[MT] Exception when calling isGooglePlayServicesAvailable: broken,")));
}

TEST(Permissions, AreCheckedTogether) {
  using Names = PermissionUtil::AndroidPermissions;
  test::TestEngine engine;
  SystemServices::Install(engine.Native(), {.GrantedPermissions = {"android.permission.CAMERA", Names::READ_SMS}});
  EXPECT_TRUE(PermissionUtil::CheckPermissions({Names::CAMERA, Names::READ_SMS}));
  EXPECT_FALSE(PermissionUtil::CheckPermissions({Names::CAMERA, Names::SEND_SMS}));
  EXPECT_THROW(PermissionUtil::CheckPermissions({}), ArgumentError);
}

class DatePicker : public testing::Test {
 protected:
  void Open() { NativeUtil::Inst()->CallShowDatePicker(note, DateTime(2023, 12, 31, 8, 30)); }
  void TearDown() override { EXPECT_THAT(bridge.Native().Misuses(), IsEmpty()); }

  test::TestBridge bridge;
  SystemServices& services = bridge.System();
  std::vector<DateTime> picked;
  DateCallback::Action note = [this](DateTime date) { picked.push_back(date); };
};

TEST_F(DatePicker, DeliversTheDayOnceInTheNextFrame) {
  Open();
  EXPECT_EQ(services.ShownDate(), DateTime(2023, 12, 31));
  services.PickDate(DateTime(2024, 2, 29));
  EXPECT_THAT(picked, IsEmpty());
  bridge.Frame();
  EXPECT_THAT(picked, ElementsAre(DateTime(2024, 2, 29)));

  const auto request = bridge.Native().Class("android.app.DatePickerDialog").Calls().back().Args;
  EXPECT_EQ(request[4], sandbox::NativeValue(11));
  bridge.Native().CallProxy(request[2].As<sandbox::NativeObject*>(), "onDateSet", {nullptr, 2020, 0, 1});
  bridge.Frame();
  EXPECT_EQ(picked.size(), 1);
}

TEST_F(DatePicker, NeverCallsBackAfterAFailedPost) {
  bridge.Native().Activity().Define("runOnUiThread", [&](sandbox::NativeObject* runnable) {
    bridge.Native().CallProxy(runnable, "run");
    throw native::Failure("late");
  });
  Open();
  services.PickDate(DateTime(2024, 1, 1));
  bridge.Frame();
  EXPECT_THAT(picked, IsEmpty());
  EXPECT_THAT(bridge.Console().Errors(), ElementsAre("[MT] Exception when calling ShowDatePickerAndoird: late"));
}

}  // namespace
}  // namespace CoreKit
