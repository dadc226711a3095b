#include "orvalis/platform/localization/terms.h"

#include <gtest/gtest.h>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/assets/resources.h"
#include "tests/support/test_engine.h"

namespace Orvalis::terms {
namespace {

class Terms : public testing::Test {
 protected:
  Terms() {
    assets::AddResourceRoot(root.Path());
    LoadTable("Menu", R"("languages": ["English", "Chinese"],
                         "terms": {"quit": {"English": "Quit", "Chinese": "退出"}, "play": {"English": "Play"}})");
    OnChanged() += [this] { seenOnChange.push_back(Translate("quit")); };
  }

  bool LoadTable(const std::string& name, const std::string& members) {
    io::ReplaceFile(root.Path() / (name + ".asset.json"), R"({"$type": "TermTable", )" + members + "}");
    return Load(name);
  }

  test::TempFolder root;
  test::TestEngine engine;
  std::vector<std::string> seenOnChange;
};

TEST_F(Terms, FindsALanguageInAnyCaseAndWithoutItsRegion) {
  for (const char* name : {"Chinese", "chinese", "Chinese (Singapore)", "Chinese-SG", "ChineseSimplified"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(HasLanguage(name));
    SetCurrentLanguage(name);
    EXPECT_EQ(CurrentLanguage(), "Chinese");
  }
  EXPECT_EQ(seenOnChange, std::vector<std::string>{"退出"});
  for (const char* name : {"", "Chin", "ChineseTraditional", "-Chinese"}) EXPECT_FALSE(HasLanguage(name)) << name;
}

TEST_F(Terms, ShowsTheFirstLanguageOnlyInPlaceOfAWholeMissingOne) {
  SetCurrentLanguage("Chinese");
  EXPECT_EQ(Translate("play"), "");
  EXPECT_EQ(Translate("play", "English"), "Play");

  SetCurrentLanguage("Thai");
  EXPECT_EQ(CurrentLanguage(), "Thai");
  EXPECT_EQ(Translate("play"), "Play");
  EXPECT_EQ(Translate("play", "Thai"), "");
}

TEST_F(Terms, MergesALaterTableAndTakesNothingFromABadOne) {
  EXPECT_TRUE(LoadTable("Game", R"("languages": ["Thai", "English"], "terms": {"quit": {"English": "Leave"}})"));
  EXPECT_TRUE(HasLanguage("Thai"));
  EXPECT_EQ(Translate("quit", "Chinese"), "退出");

  EXPECT_FALSE(Load("Missing"));
  EXPECT_THROW(LoadTable("Bad", R"("languages": ["English"], "terms": {"quit": {"English": "x", "Frnch": "y"}})"),
               FormatError);
  EXPECT_EQ(Translate("quit"), "Leave");
  EXPECT_EQ(seenOnChange, std::vector<std::string>{"Leave"});
}

}  // namespace
}  // namespace Orvalis::terms
