#include "orvalis/common/storage/sdk_cache.h"

#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/device/preferences.h"
#include "orvalis/platform/device/protected_storage.h"
#include "tests/support/test_hub.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using Services::Core::SdkCache;

const json::Value kState = json::Object{{"Session", json::Object{{"Token", "secrettoken"}}}};

struct Caches : Test {
  Caches() { InstallServiceCoreAgents(); }

  void Restart() {
    engine.Restart();
    InstallServiceCoreAgents();
    cache = SdkCache("g1");
  }

  TestEngine engine;
  SdkCache cache{"g1"};
};

TEST_F(Caches, ReadEverythingBackAfterARestartAndLeaveNoSecretInTheClear) {
  cache.SetLastLoginSuccessAccount("ann");
  cache.SetLastLoginSuccessPassword("secretpassword");
  cache.SaveObject("SdkStateCache", kState);
  cache.SetString("GUEST_ID#d", "secretguest");
  cache.SetUsedAccounts({"bo"});
  cache.UsedAccounts().insert(cache.UsedAccounts().begin(), "ann");
  cache.SaveUsedAccounts();
  Restart();

  cache.SaveUsedAccounts();  // With no list held, this must not wipe the stored one.
  EXPECT_THAT(cache.UsedAccounts(), ElementsAre("ann", "bo"));
  EXPECT_EQ(cache.LastLoginSuccessAccount(), "ann");
  EXPECT_EQ(cache.LastLoginSuccessPassword(), "secretpassword");
  EXPECT_EQ(cache.GetObject<json::Value>("SdkStateCache"), kState);
  EXPECT_EQ(cache.GetString("GUEST_ID#d"), "secretguest");
  const std::string sealed = preferences::GetString("GUEST_ID#d#g1");
  cache.SetString("GUEST_ID#d", "secretguest");
  EXPECT_EQ(preferences::GetString("GUEST_ID#d#g1"), sealed);
  EXPECT_THAT(io::ReadTextFile(preferences::FilePath()),
              AllOf(HasSubstr("LastLoginSuccessPassword"), HasSubstr("SdkStateCache"), HasSubstr("GUEST_ID"),
                    Not(HasSubstr("secret"))));
  EXPECT_THAT(engine.Console().Lines(), IsEmpty());

  cache.SetLastLoginSuccessPassword("");
  cache.Delete("SdkStateCache");
  EXPECT_EQ(cache.LastLoginSuccessPassword(), "");
  EXPECT_EQ(cache.GetObject<json::Value>("SdkStateCache"), std::nullopt);
}

TEST_F(Caches, SealCredentialsThatWereStoredInTheClearAsTheyAreRead) {
  preferences::SetString("LastLoginSuccessPassword#g1", "oldpassword");
  preferences::SetString("SdkStateCache#g1", json::Print(kState));
  preferences::SetString("GUEST_ID#d#g1", "oldguest");
  preferences::SetInt("GUEST_ID#e#g1", 7);
  const auto readAll = [&] {
    EXPECT_EQ(cache.LastLoginSuccessPassword(), "oldpassword");
    EXPECT_EQ(cache.GetObject<json::Value>("SdkStateCache"), kState);
    EXPECT_EQ(cache.GetString("GUEST_ID#d"), "oldguest");
    EXPECT_EQ(cache.GetString("GUEST_ID#e", "none"), "none");
  };
  readAll();
  for (const char* key : {"LastLoginSuccessPassword#g1", "SdkStateCache#g1", "GUEST_ID#d#g1"}) {
    EXPECT_TRUE(protected_storage::IsSealed(preferences::GetString(key))) << key;
  }
  EXPECT_EQ(preferences::GetInt("GUEST_ID#e#g1"), 7);

  Restart();
  EXPECT_THAT(io::ReadTextFile(preferences::FilePath()),
              AllOf(Not(HasSubstr("oldpassword")), Not(HasSubstr("oldguest")), Not(HasSubstr("secret"))));
  readAll();
}

TEST_F(Caches, TakeCredentialsFromAnotherDeviceAsAbsent) {
  cache.SetLastLoginSuccessPassword("secretpassword");
  cache.SaveObject("SdkStateCache", kState);
  std::filesystem::remove(protected_storage::KeyFilePath());
  std::filesystem::remove(std::filesystem::path(protected_storage::KeyFilePath()) += ".copy");
  Restart();

  EXPECT_EQ(cache.LastLoginSuccessPassword(), "");
  EXPECT_EQ(cache.GetObject<json::Value>("SdkStateCache"), std::nullopt);
}

TEST_F(Caches, KeepGamesApartByKey) {
  cache.SetString("A", "mine");
  EXPECT_EQ(preferences::GetString("A#g1"), "mine");
  EXPECT_EQ(SdkCache("g2").GetString("A", "none"), "none");

  EXPECT_THAT(cache.UsedAccounts(), IsEmpty());
  EXPECT_EQ(preferences::GetString("UsedAccounts#g1"), "[]");
}

}  // namespace
}  // namespace Orvalis::test
