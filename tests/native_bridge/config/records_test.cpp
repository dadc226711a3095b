/*
 * Checks the configuration records by themselves, without the manager that loads them. Most
 * records are parsed from short JSON texts, and some are filled in by hand. The tests then ask for
 * what is derived from them: login types from grants, tags from the channel and the running mode,
 * package names from agents, and trimmed texts. Only the test of the tags needs an engine, because
 * their lookup depends on whether the game runs in the editor.
 */
#include <gmock/gmock.h>

#include "orvalis/native_bridge/config/channel/internal/sdk_channel.h"
#include "orvalis/native_bridge/config/game_config.h"
#include "orvalis/native_bridge/files/json_util.h"
#include "tests/support/test_engine.h"

namespace CoreKit::Config {
namespace {

using testing::ElementsAre;
using testing::Optional;
using testing::Pair;
using Util::JsonUtil;

// The list is pasted in as raw JSON, so callers can also pass null or elements of the wrong shape.
GameConfig WithGrants(const std::string& list) {
  return JsonUtil::ParseJson<GameConfig>(R"({"distro": {"grantTypes": )" + list + "}}").value();
}

TEST(GrantTypes, MapToSdkTypes) {
  using enum UniversalSdkType;
  // Names are matched by exact case: "Password" is known and "password" is not. A password grant
  // without allowLogin counts as Email, while an undefined number such as 9 gives Unknown.
  const std::pair<std::string, UniversalSdkType> cases[] = {
      {R"({"type": "Password"})", Email},
      {R"({"type": "Password", "allowLogin": 1})", Phone},
      {R"({"type": "Password", "allowLogin": "PhoneAndEmail"})", Email},
      {R"({"type": "Password", "allowLogin": 9})", Unknown},
      {R"({"type": "password"})", Unknown},
      {R"({"type": "FaceBook"})", FaceBook},
      {R"({"type": "google"})", Unknown},
      {R"({"type": "Sms"})", Unknown},
      {R"({"type": "SMS"})", Unknown},
      {R"({"type": "AppleGameCenter"})", Unknown},
      {R"({"type": "28"})", Unknown},
      {"{}", Unknown},
      {"null", Unknown},
      {"", Unknown},
  };
  for (const auto& [grant, expected] : cases) {
    // The empty case becomes "[]", so a list without a first grant gives Unknown too.
    EXPECT_EQ(WithGrants("[" + grant + "]").GetDefaultGrantTypeKey(), expected) << grant;
  }
  // A null element is tolerated, but a bare string in place of an object is an error of shape.
  EXPECT_THROW(WithGrants(R"(["Password"])"), json::ShapeError);
}

TEST(GrantTypes, KeepTheirOrderAndShareThePasswordGrant) {
  using enum UniversalSdkType;
  const GameConfig config = WithGrants(R"([{"type": "Google"}, null, {"type": "Password"}, {"type": "Password"}])");
  // Changes the first password grant in place, although `config` is const, so the third type
  // becomes Phone while the second password grant stays Email.
  GrantTypesExtension::GetPasswordAuth(config.Distro.GrantTypes)->AllowLogin = PasswordAuthAccountType::Phone;
  EXPECT_THAT(config.GetAllGrantTypeKey(), Optional(ElementsAre(Google, Unknown, Phone, Email)));

  // An empty list gives an empty result, a null list gives none; callers have to tell the two
  // apart.
  EXPECT_THAT(WithGrants("[]").GetAllGrantTypeKey(), Optional(testing::IsEmpty()));
  EXPECT_FALSE(WithGrants("null").GetAllGrantTypeKey());
  EXPECT_FALSE(GrantTypesExtension::GetPasswordAuth(std::nullopt));
}

TEST(SdkConfig, AddsTheChannelsTagsOnceExceptInTheEditor) {
  Orvalis::test::TestEngine engine;
  SdkConfig config;
  config.channelType = ChannelType::GooglePlay;
  config.tags = {"ShowDebugLog", "ShowDebugLog"};
  // The repeated tag is listed once, and the channel's own tag follows the configured ones.
  EXPECT_THAT(config.FinalTags(), ElementsAre("ShowDebugLog", "International"));
  EXPECT_TRUE(config.HasTag("international"));

  config.channelType = ChannelType::ShangYou;
  EXPECT_FALSE(config.HasTag(BaseChannelTag::Polymerize));
  // Nothing but the mode changes between the two checks, so the mode is consulted at each lookup
  // and not stored in the config.
  engine.Device().Edit([](auto& facts) { facts.Mode.IsEditor = true; });
  EXPECT_TRUE(config.HasTag(BaseChannelTag::Polymerize));
}

TEST(SdkConfig, NamesItsNativePackages) {
  auto build = *JsonUtil::ParseJson<SdkConfigBuild>(R"({
      "specialAgentConfigs": [{"androidAgentInfo": {"androidAgent": "UCSpecial", "version": "3"}}, null, {}],
      "accountAgentConfigs": [{"androidAgentInfo": {"androidAgent": 201, "version": "1.2.0"}}]})");
  build.adAgentConfigs = {AdAgentConfig::Empty()};
  EXPECT_EQ(build.adAgentConfigs[0]->hostAgentName(), "EmptyAdAgent");
  // The null and the empty entry add nothing, nor does the empty ad agent. Account agents come
  // before special ones, and names are in lower case.
  EXPECT_THAT(build.GetSdkWrapperBundles(),
              ElementsAre("com.orvalis.sdk.agent:googleaccount:1.2.0", "com.orvalis.sdk.agent:ucspecial:3"));
  EXPECT_THAT(build.GetSdkWrapperNames(), ElementsAre("com.orvalis.sdk.agent", "com.orvalis.sdk.agent"));
  EXPECT_EQ(build.CreateSdkConfig().adAgentConfigs, build.adAgentConfigs);

  EXPECT_EQ((HostSdkInfo{HostSdkType::PDNS, "2.1"}.HostPackageNameWithVersion()), "com.orvalis.sdk.wrapper.pdns@2.1");
  // A blank version counts as none, so the "@" is left out as well.
  EXPECT_EQ((HostSdkInfo{HostSdkType::PDNS, " "}.HostPackageNameWithVersion()), "com.orvalis.sdk.wrapper.pdns");
  EXPECT_EQ(SdkChannel("TapTap"), SdkChannel("taptap"));
}

TEST(Trim, ReachesTheRecordsOwnTextsOnly) {
  auto config = *JsonUtil::ParseJson<GameConfig>(R"({"id": " g\n", "distro": {"id": " d ",
      "buildConfig": {"packageName": "\u3000a.b", "roundIcon": "r ", "appParams": {" z": "1 ", "a ": "2"}}}})");
  config.Trim();
  EXPECT_EQ(config.Id, "g");
  // The outer Trim stops at its own record; the distro keeps its spaces.
  EXPECT_EQ(config.Distro.Id, " d ");

  SdkConfigBuild& build = config.Distro.BuildConfig;
  // The call goes through the base class and still has to reach the icon name as well as the
  // package name.
  static_cast<SdkConfig&>(build).Trim();
  EXPECT_EQ(build.packageName + build.roundIcon, "a.br");
  // Keys are trimmed like values, and the parameters keep their written order, "z" before "a".
  EXPECT_THAT(build.appParams, ElementsAre(Pair("z", "1"), Pair("a", "2")));
}

}  // namespace
}  // namespace CoreKit::Config
