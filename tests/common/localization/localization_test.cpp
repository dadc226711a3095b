#include "orvalis/common/localization/localization.h"

#include <gtest/gtest.h>

#include "orvalis/base/io/file.h"
#include "orvalis/common/localization/account_localization.h"
#include "orvalis/platform/assets/resources.h"
#include "tests/support/test_engine.h"

namespace Orvalis {
namespace {

namespace account = Services::Accounts::Localize;
using Net::Err;
using Services::Accounts::LegacyErrCode;
using Utils::ErrCodeLocalize;

TEST(ErrorCodes, HaveATextOrElseTheirName) {
  std::vector<std::string_view> withoutText;
  for (const auto& [name, value] : EnumEntries<Err>()) {
    const std::string message = ErrCodeLocalize::GetMessage(static_cast<Err>(value));
    if (message == name) withoutText.push_back(name);
    EXPECT_EQ(ErrCodeLocalize::GetMessage(static_cast<LegacyErrCode>(value)), message);
  }
  EXPECT_EQ(EnumEntries<Err>().size(), 70u);
  EXPECT_EQ(withoutText, (std::vector<std::string_view>{"NRIC_not_match", "ThirdParty_err", "ChangeLoginSvrTooMuch",
                                                        "UnExpectedException"}));
  EXPECT_EQ(ErrCodeLocalize::GetMessage(Err{100}), "您输入的密码有误, 请重新尝试");
  EXPECT_EQ(ErrCodeLocalize::GetMessage(Err{152}), "152");
  EXPECT_EQ(ErrCodeLocalize::GetMessage(LegacyErrCode{152}), "Owned");
}

TEST(Languages, AreReadByNameOrNumber) {
  using enum Localize::ServerLanguage;
  for (const auto& [text, expected] : {std::pair{"chinese", Zh}, {"Vietnamese", Viet}, {"7", Pt_Br}, {"Elvish", En}}) {
    EXPECT_EQ(Localize::Localization::ClientLanguage2ServerLanguage(text), expected) << text;
  }
}

class Texts : public testing::Test {
 protected:
  test::TempFolder root;
  test::TestEngine engine;
  Localize::Localization& common = Localize::Localization::Instance();
  account::Localization& accounts = account::Localization::Instance();
};

TEST_F(Texts, AreTheCallersDefaultsUntilTheirOwnFamilyHasAnAgent) {
  struct Echo final : Localize::ILocalization {
    std::string GetNetLocalization(std::string_view key, std::string_view language, std::string_view) const override {
      return std::string(key) + "@" + std::string(language);
    }
    bool Import_CSV(std::string_view, Localize::LocalizationUpdateMode) override { return true; }
  };
  EXPECT_FALSE(common.Import_CSV("Key", Localize::LocalizationUpdateMode::Merge));

  common.Inject(std::make_shared<Echo>());
  EXPECT_TRUE(common.Import_CSV("Key", Localize::LocalizationUpdateMode::Merge));
  EXPECT_EQ(common.GetNetLocalization("key", "Thai", "default"), "key@Thai");
  EXPECT_EQ(common.GetErrorCodeLocalization(Err::Banned), "Err/Banned@");

  accounts.SetCurrentLanguage("Thai");
  EXPECT_EQ(accounts.GetCultureFromCurrentLanguage(), "en-US");
  EXPECT_EQ(accounts.GetNetLocalization("key", "default"), "default");
  EXPECT_EQ(accounts.GetErrorCodeLocalization(LegacyErrCode::Banned), "");
  EXPECT_THROW(accounts.InjectEvent(), InvalidOperationError);
}

TEST_F(Texts, OfErrorsComeFromTranslationThenDefaultThenTableThenName) {
  io::ReplaceFile(root.Path() / "Localization/Accounts.asset.json", R"({"$type": "TermTable", "languages": ["English"],
      "terms": {"Err/Banned": {"English": "Slow down"}, "Err/Account_forbidden": {"English": ""}}})");
  assets::AddResourceRoot(root.Path());
  accounts.Inject(std::make_shared<account::ConcreteLocalization>());

  EXPECT_EQ(accounts.GetErrorCodeLocalization(LegacyErrCode::Banned, "x"), "Slow down");
  EXPECT_EQ(accounts.GetErrorCodeLocalization(LegacyErrCode::Account_forbidden, "x"), "x");
  EXPECT_EQ(accounts.GetErrorCodeLocalization(LegacyErrCode::Account_forbidden), "您的账号已冻结了");
  EXPECT_EQ(accounts.GetErrorCodeLocalization(LegacyErrCode::Owned), "Owned");
}

TEST_F(Texts, FollowTheLanguageAndOnlyTheLatestAgentReportsIt) {
  const auto replaced = std::make_shared<account::ConcreteLocalization>();
  accounts.Inject(replaced);
  accounts.Inject(std::make_shared<account::ConcreteLocalization>());
  std::vector<std::string> seen;
  accounts.OnLocalizeEvent += [&] { seen.push_back(accounts.GetNetLocalization("cloudsave/pass_long")); };

  accounts.SetCurrentLanguage("ChineseTraditional");
  EXPECT_EQ(accounts.GetCultureFromCurrentLanguage(), "zh-TW");

  accounts.RemoveEvent();
  accounts.SetCurrentLanguage("Thai");
  EXPECT_EQ(accounts.GetCultureFromCurrentLanguage(), "th-TH");
  EXPECT_EQ(seen, std::vector<std::string>{"密碼長度過長，不能超過32位"});

  accounts.SetCurrentLanguage("16");
  EXPECT_THROW(accounts.GetCultureFromCurrentLanguage(), ArgumentError);
}

}  // namespace
}  // namespace Orvalis
