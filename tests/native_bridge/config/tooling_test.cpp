/*
 * Checks the tooling around the configuration: attributes and their spelled declarations, the
 * registry of types that carry them, and the cache of host SDK settings. Types have to be
 * registered before a lookup can find them, so the registry tests first do that and then query.
 * The cache lives in a map in memory and in a JSON file, and the last tests follow it from one to
 * the other, across a restart and past a damaged file.
 */
#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/native_bridge/config/tooling/internal/attributes.h"
#include "orvalis/native_bridge/config/tooling/internal/host_sdk_config.h"
#include "orvalis/native_bridge/reflection/internal/reflection_util.h"
#include "orvalis/platform/device/device.h"
#include "tests/support/test_engine.h"

namespace CoreKit::Config {
namespace {

using namespace Orvalis;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using Util::ReflectionUtil;
using Util::TypeInfo;

ORVALIS_ENUM(GameTag, std::int32_t, NoAds = 0, Beta = 1);
// Registered without the tag attribute below, so that its name must not turn up among the tags.
ORVALIS_ENUM(Unmarked, std::int32_t, Other = 0);

struct Panel : Component {
  using Attributes = std::tuple<ActivateAttribute>;
};
// Declares no attributes itself and finds those of Panel through the inherited alias.
struct ShopPanel : Panel {};

TEST(Attributes, SpellTheirDeclarations) {
  EXPECT_EQ(FindAttribute<RequireAppParamAttribute>(AttributesOf(HostSdkType::KTPlay)).value().Declaration(),
            R"([RequireAppParamAttribute("ktplay_appkey", "ktplay_appsecret")])");
  EXPECT_EQ((RequireAndroidAttribute{{{AndroidAgentType::UCAd, AndroidAgentType::IOS}}}.Declaration()),
            "[RequireAndroidAttribute(AndroidAgentType.UCAd, AndroidAgentType.IOS)]");
  EXPECT_FALSE(FindAttribute<ResourceFieldAttribute>(AttributesOfField("usePDns")));
}

TEST(Attributes, ChannelTagsComeFromEveryMarkedEnumeration) {
  test::TestEngine engine;
  ReflectionUtil::Register<GameTag, ChannelTagAttribute>();
  // Registering again must not list the tags twice.
  ReflectionUtil::Register<GameTag, ChannelTagAttribute>();
  ReflectionUtil::Register<Unmarked>();
  RegisterConfigTypes();
  EXPECT_THAT(ChannelTagsGUIAttribute::Tags(),
              ElementsAre("ShowDebugLog", "Polymerize", "International", "NoAds", "Beta"));
  // The position is counted from zero over the whole list and ignores case: the fifth tag, "Beta",
  // has index 4.
  EXPECT_EQ(ChannelTagsGUIAttribute::GetTagIndex("beta"), 4);
  EXPECT_EQ(ChannelTagsGUIAttribute::GetTagIndex("Other"), -1);
}

TEST(ReflectionUtil, FindsClassesByInheritedAttributeAndByName) {
  test::TestEngine engine;
  ReflectionUtil::Register<ShopPanel>();
  ReflectionUtil::Register<Panel>();
  // The types come in the order of registration, and their full names leave out the anonymous
  // namespace.
  EXPECT_THAT(ReflectionUtil::GetAllTypesWithAttribute<ActivateAttribute>(),
              ElementsAre(Field(&TypeInfo::FullName, "CoreKit.Config.ShopPanel"),
                          Field(&TypeInfo::FullName, "CoreKit.Config.Panel")));

  ComponentRegistry::Current().Register<ShopPanel>("Game.ShopPanel");
  EXPECT_TRUE(ReflectionUtil::GetTypeInAllAssembly("Game.ShopPanel"));
  // A lookup takes the full registered name; the last part alone is not found and logs an error.
  EXPECT_FALSE(ReflectionUtil::GetTypeInAllAssembly("ShopPanel"));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre("Cannot Find Type ShopPanel"));
}

TEST(HostSdkConfig, CacheOutlivesTheProcess) {
  test::TestEngine engine;
  EXPECT_FALSE(HostSdkConfig::GetConfig(HostSdkType::PDNS));
  // The entry under None is there to be left out: the file below holds PDNS only.
  for (const HostSdkType type : {HostSdkType::None, HostSdkType::PDNS}) {
    HostSdkConfig::SdkConfigsBuildCache()[type] = std::make_shared<HostSdkConfig>(HostSdkConfig{type, {"dns:2.1"}});
  }
  HostSdkConfig::CacheConfigBeforeBuild();
  EXPECT_EQ(io::ReadTextFile(device::PersistentFolder() / "Build/host_sdk_configs.json"),
            R"({"PDNS":{"sdkType":18,"gradleDependencies":["dns:2.1"]}})");

  engine.Restart();
  // Runs with nothing yet in memory, so it has to read the old file before writing, or the entry
  // saved before the restart would be lost.
  HostSdkConfig::CacheConfigBeforeBuild();
  EXPECT_THAT(HostSdkConfig::GetConfig(HostSdkType::PDNS)->gradleDependencies, ElementsAre("dns:2.1"));
  EXPECT_FALSE(HostSdkConfig::GetConfig(HostSdkType::UMP));
}

// Else the build could not even write a good one over it.
TEST(HostSdkConfig, ACacheThatDoesNotReadIsNoneAndIsWrittenAnew) {
  test::TestEngine engine;
  const std::filesystem::path file = device::PersistentFolder() / "Build/host_sdk_configs.json";
  // The dependencies are a string where a list belongs, so this is valid JSON of the wrong shape.
  io::ReplaceFile(file, R"({"PDNS":{"sdkType":18,"gradleDependencies":"dns:2.1"}})");
  EXPECT_FALSE(HostSdkConfig::GetConfig(HostSdkType::PDNS));
  HostSdkConfig::CacheConfigBeforeBuild();
  EXPECT_EQ(io::ReadTextFile(file), "{}");
  // One error only, although both the lookup and the write came upon the damaged file.
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("host_sdk_configs.json does not read")));
}

}  // namespace
}  // namespace CoreKit::Config
