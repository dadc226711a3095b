#include <functional>

#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/state/state_cache.h"
#include "orvalis/base/io/file.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/platform/device/preferences.h"
#include "orvalis/platform/device/protected_storage.h"
#include "tests/accounts/sdk/account_fixture.h"
#include "tests/support/small_disk.h"

namespace Orvalis::Services::Accounts::test {
namespace {

using Controller = AccountSdkController;

constexpr const char* kPhone = "13800138000";
constexpr const char* kPassword = "secret123";

// On a shared phone, the player who signed out must not be back at the next start, however full the disk is.
class SignOut : public AccountsTest {
 protected:
  void SetUp() override {
    if (!disk.Refusal().empty()) GTEST_SKIP() << disk.Refusal();
  }

  void ExpectNobodySignedIn() {
    EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
    EXPECT_FALSE(sdk->HasSession());
    EXPECT_EQ(State().Session.Token, "");
    EXPECT_EQ(core.Core().Context().Token(), "");
    EXPECT_FALSE(protected_storage::Get("SdkStateCache#demo").has_value());
  }

  Orvalis::test::SmallDisk disk{core.DataFolder()};
};

TEST_F(SignOut, HoldsAcrossARestartWhenTheDiskIsFull) {
  core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  const struct {
    const char* Road;
    UniversalSdkType Kind;
    std::function<void()> SignIn;
    std::function<void()> SignOut;
  } roads[] = {
      {"a password account's", UniversalSdkType::Phone,
       [&] { ASSERT_TRUE(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)).Ok); },
       [&] { EXPECT_EQ(Controller::LogoutAll(), (Outcome{true, "Signed out"})); }},
      {"a channel's, which its agent answers", UniversalSdkType::Google,
       [&] { ASSERT_TRUE(Await(sdk->Login(UniversalSdkType::Google)).IsOk()); },
       [&] {
         sdk->Logout();
         core.Frames(2);
       }},
      {"one from outside the account module", UniversalSdkType::Guest,
       [&] { ASSERT_TRUE(Await(sdk->Login(UniversalSdkType::Guest)).IsOk()); }, [] { Controller::ExternalLogout(); }},
  };
  const auto storage = []() -> auto& { return Core::Libs::DataHelper::Instance(); };
  storage().SetInt("coins", 7);

  for (const auto& row : roads) {
    SCOPED_TRACE(row.Road);
    row.SignIn();
    ASSERT_TRUE(sdk->HasSession());
    storage().Save();

    disk.Fill();
    row.SignOut();
    EXPECT_EQ(State().Status, Sdk::LoginStatus::UnLogin);
    Restart();
    ExpectNobodySignedIn();

    disk.Free();
    Restart();
    ExpectNobodySignedIn();
    EXPECT_EQ(storage().GetInt("coins"), 7) << "The sign-out took other stored values with it.";
    EXPECT_FALSE(Await(sdk->Renew(row.Kind)).IsOk());
  }
  // Another credential, sealed as the session was, with which the guest signs in again.
  EXPECT_NE(Sdk::Cache::GetGuestId(core.Core().Cache(), "store"), "");
}

// A switch of users through the channel signs the first player out as much as a sign-out does: a save that the full
// disk refuses must not leave that player's session for the next start.
TEST_F(SignOut, ASwitchOfUsersOnAFullDiskLeavesNotTheFormerPlayersSession) {
  ASSERT_TRUE(Await(sdk->Login(UniversalSdkType::Google)).IsOk());
  const std::int64_t former = State().User.Id;
  Core::Libs::DataHelper::Instance().Save();
  std::vector<bool> changes;
  Sdk::SdkEvents::OnAccountChange() += [&](const LoginGenericResult& result) { changes.push_back(result.IsOk()); };

  disk.Fill();
  core.Channel().Send(
      "GoogleAccount", "recvSwitchUser",
      R"({"UserId":"sdk-8","ChannelUid":"store-43","SdkLoginDetail":"sandbox-ticket","ChannelId":"11"})");
  core.Frames(2);
  core.RunUntil([&] { return !changes.empty(); });
  ASSERT_THAT(changes, ::testing::ElementsAre(true));
  ASSERT_NE(State().User.Id, former);

  Restart();
  const auto stored = Sdk::Cache::GetSdkStateCache(core.Core().Cache());
  EXPECT_TRUE(!stored || stored->User.Id != former) << "The player who switched away is stored as signed in.";
  (void)Await(sdk->Renew(UniversalSdkType::Google));
  EXPECT_NE(State().User.Id, former) << "The player who switched away is signed in again.";
}

// Nor does a login over the session of another player who never signed out, whether the full disk refuses the new
// session or a damaged file sends the next start to the copy of the save before.
TEST_F(SignOut, ALoginOverAnotherPlayersSessionLeavesItToNoLaterStart) {
  core.Backend().Accounts.Add({.Phone = kPhone}, kPassword);
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "a full disk" : "a damaged file");
    ASSERT_TRUE(Await(sdk->Login(UniversalSdkType::Guest)).IsOk());
    const std::int64_t former = State().User.Id;
    Core::Libs::DataHelper::Instance().Save();

    if (full) disk.Fill();
    ASSERT_TRUE(Await(Controller::EmailOrPhoneLogin(kPhone, kPassword)).Ok);
    ASSERT_NE(State().User.Id, former);
    if (!full) io::ReplaceFile(preferences::FilePath(), "damaged", io::FileAccess::OwnerOnly);

    Restart();
    const auto stored = Sdk::Cache::GetSdkStateCache(core.Core().Cache());
    EXPECT_TRUE(!stored || stored->User.Id != former) << "The former player is stored as signed in.";
    EXPECT_FALSE(Await(sdk->Renew(UniversalSdkType::Guest)).IsOk());
    disk.Free();
  }
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::test
