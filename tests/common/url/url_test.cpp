/*
 * Checks how a Url is written as text and how that text depends on the hub and on registered
 * rules. Setters are chained to fill a value, and ToString applies the rules in force at that
 * moment, so one unchanged Url can print differently before and after a rule is added or removed.
 * The hub supplies the configuration and catches warnings and errors, so it is built before a Url
 * is printed.
 */
#include "orvalis/common/url/url.h"

#include <gmock/gmock.h>

#include "tests/support/test_hub.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using Utils::Protocol;
using Utils::Url;

TEST(Url, WritesItsQueryInOrderAndSharesItWithItsCopies) {
  TestHub hub;
  EXPECT_EQ(Url::CreateUrl().ToString(), "http://:80/");

  Url url = Url::CreateUrl().SetHostname("h").SetPath("/p").SetParam("z", "");
  EXPECT_EQ(url.ToString(), "http://h:80//p");
  EXPECT_THAT(hub.Console().Warnings(), ElementsAre("组装到http://h:80//p? 有空的参数 key：z，value：。"));

  Url copy = url;
  // The query is shared but the port is not: url later shows the new parameters and still port 80.
  // Setting "z" again replaces the value in its old place, an empty key is dropped silently, and
  // only the missing key is logged as an error.
  copy.SetPort(81).SetParam("a b", "x y&中").SetParam("", "skipped").SetParam("z", "1").SetParam(std::nullopt, "v");
  EXPECT_EQ(url.ToString(), "http://h:80//p?z=1&a b=x%20y%26%E4%B8%AD");
  EXPECT_THAT(hub.Console().Errors(), ElementsAre("构建http://h:81//p的时候参数的Key为空，对应value是v。"));
}

TEST(Url, MovesToHttpsByHostOrByConfiguration) {
  const struct {
    bool UseHttps;
    Url Given;
    const char* Expected;
  } cases[] = {
      {false, {Protocol::http, "game.test", 7233}, "http://game.test:7233/"},
      {false, {Protocol::http, "account.test", 7233}, "https://account.test:7233/"},
      {false, {Protocol::http, "Account.test", 7233}, "http://Account.test:7233/"},
      {true, {Protocol::http, "identity.test", 7233}, "https://identity.test:7233/"},
      {true, {Protocol::http, "game.test", 60000}, "https://game.test:4464/"},
      {true, {Protocol::https, "game.test", 443}, "https://game.test:443/"},
      {true, {Protocol::ftp, "game.test", 21}, "ftp://game.test:21/"},
  };
  // In the 60000 row, 10000 is added to the port and the 16-bit result wraps: 70000 - 65536 =
  // 4464.
  for (const auto& [useHttps, given, expected] : cases) {
    TestHub hub({.Config = useHttps ? R"({"UseHttps": true})" : "{}"});
    EXPECT_EQ(given.ToString(), expected);
  }
}

TEST(Url, GoesThroughEachRegisteredRuleOnceAndInOrder) {
  struct NotePort : Utils::IUrlFix {
    Url FixUrl(Url url) override { return url.SetPath(url.Path + std::to_string(url.Port)); }
  };
  TestHub hub({.Config = R"({"UseHttps": true})"});
  const Url url = Url::CreateUrl().SetHostname("h");
  const auto rule = std::make_shared<NotePort>();

  Url::AddUrlFix(rule);
  Url::AddUrlFix(rule);
  // The HTTPS rule runs first, so the added rule sees 80 + 10000 and appends 10080. A second run
  // would have appended it twice.
  EXPECT_EQ(url.ToString(), "https://h:10080/10080");
  Url::RemoveUrlFix(rule);
  EXPECT_EQ(url.ToString(), "https://h:10080/");
  Url::ClearUrlFix();
  EXPECT_EQ(url.ToString(), "http://h:80/");
}

}  // namespace
}  // namespace Orvalis::test
