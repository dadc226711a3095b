#include <gtest/gtest.h>

#include "orvalis/common/input/email_util.h"
#include "orvalis/common/input/regex_util.h"
#include "orvalis/common/localization/account_localization.h"
#include "orvalis/platform/build_settings.h"
#include "tests/support/test_engine.h"

namespace Orvalis {
namespace {

using Utils::RegexUtil;
using AccountRegexUtil = Services::Accounts::Utils::RegexUtil;

void ExpectVerdicts(bool (*check)(std::string_view), std::vector<const char*> good, std::vector<const char*> bad) {
  for (const char* text : good) EXPECT_TRUE(check(text)) << text;
  for (const char* text : bad) EXPECT_FALSE(check(text)) << text;
}

void ExpectMessage(const Common::PasswordCheck& check, std::string_view message) {
  EXPECT_EQ(check.ErrorMessage, message);
  EXPECT_EQ(check.IsValid, message.empty());
}

TEST(InputChecks, MatchTheWholeText) {
  ExpectVerdicts(RegexUtil::IsPhoneNumber, {"13800138000"},
                 {"", "23800138000", "1380013800", "138001380001", "1,123456789", "13800138000\n"});
  ExpectVerdicts(RegexUtil::IsSixNumber, {"012345"}, {"", "12345", "1234567", "123456\n", "１２３４５６"});
  ExpectVerdicts(RegexUtil::IsEmail, {"a.b-c_d@mail.example.info", "玩家@例子.cn", "a@[10.0.0.1]"},
                 {"", "a@example", "a+b@example.org", "a@example.museum", "a@example.org\n", "\xFF@example.org"});
}

TEST(InputChecks, LowerOnlyTheDomain) {
  EXPECT_EQ(RegexUtil::EmailToLowerCase("Me@Home@Example.ORG"), "Me@Home@example.org");
  for (const char* same : {"@Example.ORG", "Nobody"}) EXPECT_EQ(RegexUtil::EmailToLowerCase(same), same);
}

TEST(Passwords, OfTheCommonRuleNameTheFirstFailure) {
  const test::TestRuntime runtime;
  const char* blank = "密码不可包含空格";
  const char* classes = "密码请包含数字，字母，符号至少2种以上元素";
  const std::pair<std::string, const char*> cases[] = {
      {"abc123", ""},
      {"12345`", ""},
      {"a1😀😀", ""},
      {std::string(31, 'a') + "1", ""},
      {std::string(33, 'a'), "密码长度过长，不能超过32位"},
      {"a1密码啊", "密码长度过短，至少需要6位"},
      {"abcdEFGH", classes},
      {"abcdef'\\", classes},
      {"", blank},
      {"a 1", blank},
      {"abc\n123", blank},
  };
  for (const auto& [password, message] : cases) {
    SCOPED_TRACE(password);
    ExpectMessage(RegexUtil::ValidatePassword(password), message);
  }
}

TEST(Passwords, OfTheAccountRuleNameTheLastFailure) {
  const test::TestEngine engine;
  const char* blank = "密码格式错误，请确保密码中不含空格";
  const char* tooLong = "密码长度过长，不能超过32位";
  const char* simple = "密码不少于八个字符，必须包含字母和数字";
  const char* complex = "密码不少于八个字符，必须包含大小写字母，并包含数字或特殊字符";
  const std::tuple<std::string, const char*, const char*> cases[] = {
      {"Abcdefg1", "", ""},
      {"abcdefg1", "", complex},
      {"Abcdefg'", simple, ""},
      {"Abcdefg\\", simple, complex},
      {"Abc d1.", simple, complex},
      {"Abcd\u3000ef1", blank, blank},
      {std::string(30, 'a') + "A1", "", ""},
      {std::string(30, 'a') + " A1", tooLong, tooLong},
      {std::string(33, 'a'), simple, complex},
  };
  for (const auto& [password, whenOff, whenOn] : cases) {
    SCOPED_TRACE(password);
    ExpectMessage(AccountRegexUtil::ValidatePassword(password, false), whenOff);
    ExpectMessage(AccountRegexUtil::ValidatePassword(password, true), whenOn);
  }

  namespace account = Services::Accounts::Localize;
  account::Localization::Instance().Inject(std::make_shared<account::ConcreteLocalization>());
  ExpectMessage(AccountRegexUtil::ValidatePassword("abcd 1234", false), "A password cannot contain spaces");
}

TEST(Webmail, IsTheFirstProviderInTheDomainOrElseASearch) {
  const test::TestRuntime runtime;
  BuildSettings settings;
  settings.WebmailUrls = {{"qq", "https://a.test"}, {"163", "https://b.test"}, {"hotmail", "https://c.test"}};
  settings.SearchUrl = "https://find.test";
  BuildSettings::Install(settings);

  const std::pair<const char*, const char*> cases[] = {
      {"me@163.qq.test", "https://a.test"},          {"qq@163.test", "https://b.test"},
      {"me@Outlook.test", "https://c.test"},         {"me@mail.example.qq", "https://find.test/s?wd=mail.example"},
      {"me@126.test", "https://find.test/s?wd=126"}, {"first.last@host", "https://find.test/s?wd=host"},
      {"me@.test", "https://find.test/s?wd=.test"},  {"a&b=c#d.test", "https://find.test/s?wd=a%26b%3Dc%23d"},
  };
  for (const auto& [email, url] : cases) EXPECT_EQ(Utils::EmailUtil::GetEmailMainUrl(email), url) << email;
}

}  // namespace
}  // namespace Orvalis
