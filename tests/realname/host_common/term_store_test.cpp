#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "orvalis/base/error.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/text/regex.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/localization/terms.h"
#include "orvalis/realname/host_common/internal/host_simple_localization.h"
#include "orvalis/realname/texts.h"
#include "tests/support/chinese_script.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_runtime.h"

namespace HostCommon::Wrapper {
namespace {

using Orvalis::Localize::LocalizationUpdateMode;
using Terms = std::map<std::string, std::map<std::string, std::string>>;

constexpr auto kDefault = "(default)";

/// The terms of a table as Python's csv module reads them: each row's cells by their column. Blank lines give no row.
Terms ReadWithPython(const std::string& table) {
  const Orvalis::test::TempFolder folder;
  Orvalis::io::ReplaceFile(folder / "terms.csv", table);
  const std::string printed = Orvalis::test::RunShell(folder.Path(), R"(python3 -c '
import csv, json
rows = [row for row in csv.reader(open("terms.csv", newline="", encoding="utf-8-sig")) if row]
terms = {}
for row in rows[1:]:
    terms[row[rows[0].index("Key")]] = dict(zip(rows[0], row))
print(json.dumps(terms))')");
  return Orvalis::json::Read<Terms>(printed).value();
}

/// Every column of every term reads as Python read it, and an empty cell or a column that is no language gives the
/// default.
void ExpectTerms(const HostSimpleLocalization& store, const Terms& expected) {
  for (const auto& [key, cells] : expected) {
    for (const auto& [column, cell] : cells) {
      const bool isLanguage = LocalizaitonTerm().Field(column) != nullptr;
      EXPECT_EQ(store.GetNetLocalization(key, column, kDefault), isLanguage && !cell.empty() ? cell : kDefault)
          << key << " " << column;
    }
  }
}

TEST(TermStore, ReadsQuotedCellsAsPythonDoes) {
  const std::string tables[] = {
      "Key,Chinese,English\nplain,中文,English\n",
      "Key,English\ncomma,\"a, b\"\nquote,\"say \"\"hi\"\"\"\nbreak,\"two\r\nlines\"\n",
      "\xEF\xBB\xBF"
      "English,Notes,Key,Chinese\r\n\r\nen,note,moved,中\r\n\r\nshort,x,cut\r\nnoEnd,,last,末",
      "Key,Chinese,English\n\"quoted key\",\"\",\"\"\nempty,,\n",
  };
  for (const std::string& table : tables) {
    SCOPED_TRACE(table);
    HostSimpleLocalization store;
    ASSERT_TRUE(store.Import_CSV(table, LocalizationUpdateMode::Replace));
    ExpectTerms(store, ReadWithPython(table));
  }
}

TEST(TermStore, ReadsTheEscapesAndStrayQuotesOfItsOwnRules) {
  // Python keeps backslashes and a quote inside an unquoted cell as they are; the term files mean otherwise.
  HostSimpleLocalization store;
  store.Import_CSV(
      "Key,English,Chinese\n"
      R"(escaped,"say \"hi\"\nbye",x)"
      "\n"
      R"(stray,a"b"c,d)"
      "\n"
      R"(bare,a\nb,c)",
      LocalizationUpdateMode::Replace);
  EXPECT_EQ(store.GetNetLocalization("escaped", "English", ""), "say \"hi\"\nbye");
  // The quote opens a quoted cell that ends at the next quote; what follows starts the next cell.
  EXPECT_EQ(store.GetNetLocalization("stray", "English", ""), "ab");
  EXPECT_EQ(store.GetNetLocalization("stray", "Chinese", ""), "c");
  EXPECT_EQ(store.GetNetLocalization("bare", "English", ""), R"(a\nb)");
}

TEST(TermStore, EachModeMeetsTheStoredTermsInItsOwnWay) {
  const Orvalis::test::TestRuntime runtime;  // Whose term store names no language.
  constexpr auto kStored = "Key,Chinese,English,ChineseTraditional\nkept,留,kept,留\nboth,旧,old,舊\n";
  // "both" comes with an ideographic space for its Chinese text and without a traditional one.
  constexpr auto kImported = "Key,Chinese,English\nboth,\u3000,new\nadded,新,added\n";
  struct Case {
    LocalizationUpdateMode Mode;
    std::string Kept, Chinese, English, Traditional, Added;
  };
  const Case cases[] = {
      {LocalizationUpdateMode::None, "留", "旧", "old", "舊", kDefault},
      {LocalizationUpdateMode::Replace, kDefault, "\u3000", "new", kDefault, "新"},
      {LocalizationUpdateMode::AddNew, "留", "\u3000", "new", kDefault, "新"},
      {LocalizationUpdateMode::Merge, "留", "旧", "new", "舊", "新"},
      {static_cast<LocalizationUpdateMode>(9), "留", "旧", "old", "舊", kDefault},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(Orvalis::EnumName(each.Mode));
    HostSimpleLocalization store;
    store.Import_CSV(kStored, LocalizationUpdateMode::Replace);
    EXPECT_TRUE(store.Import_CSV(kImported, each.Mode));
    EXPECT_EQ(store.GetNetLocalization("kept", "", kDefault), each.Kept);
    EXPECT_EQ(store.GetNetLocalization("both", "", kDefault), each.Chinese);
    EXPECT_EQ(store.GetNetLocalization("both", "English", kDefault), each.English);
    EXPECT_EQ(store.GetNetLocalization("both", "ChineseTraditional", kDefault), each.Traditional);
    EXPECT_EQ(store.GetNetLocalization("added", " ", kDefault), each.Added);
  }
}

TEST(TermStore, LooksUpByExactColumnAndFallsBackToTheDefault) {
  const Orvalis::test::TestRuntime runtime;  // Whose term store names no language.
  HostSimpleLocalization store;
  store.Import_CSV("Key,Chinese,English\nk,中,\nErr/Passwd_err,密码不对,Wrong password\n",
                   LocalizationUpdateMode::Merge);
  EXPECT_EQ(store.GetNetLocalization("k", "", "d"), "中");
  EXPECT_EQ(store.GetNetLocalization("k", "chinese", "d"), "d");
  EXPECT_EQ(store.GetNetLocalization("k", "English", "d"), "d");
  EXPECT_EQ(store.GetNetLocalization("missing", "", "d"), "d");

  using Orvalis::Net::Err;
  EXPECT_EQ(store.GetErrorCodeLocalization(Err::Passwd_err, "d"), "密码不对");
  EXPECT_EQ(store.GetErrorCodeLocalization(Err::Account_forbidden, "d"), "d");
  EXPECT_EQ(store.GetErrorCodeLocalization(Err::Account_forbidden, ""),
            Orvalis::Utils::ErrCodeLocalize::GetMessage(Err::Account_forbidden));
}

TEST(TermStore, ALookUpWithoutALanguageReadsTheOneThePlayerReads) {
  const Orvalis::test::TestRuntime runtime;
  HostSimpleLocalization store;
  store.Import_CSV("Key,Chinese,English,ChineseTraditional,Vietnamese\nall,中,en,繁,vi\ntwo,中,en\nchinese,中\n",
                   LocalizationUpdateMode::Replace);
  const struct {
    std::string Chosen, All, Two, Chinese;
  } cases[] = {
      {"", "中", "中", "中"},
      {"English", "en", "en", kDefault},
      // Without a text of its own, a Chinese reads the Chinese one and any other language the English one.
      {"ChineseTraditional", "繁", "中", "中"},
      {"Vietnamese", "vi", "en", kDefault},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Chosen);
    Orvalis::terms::SetCurrentLanguage(each.Chosen);
    EXPECT_EQ(store.GetNetLocalization("all", "", kDefault), each.All);
    EXPECT_EQ(store.GetNetLocalization("two", " ", kDefault), each.Two);
    EXPECT_EQ(store.GetNetLocalization("chinese", "", kDefault), each.Chinese);
    EXPECT_EQ(store.GetNetLocalization("two", "Chinese", kDefault), "中") << "a language named is read as it is";
  }
}

TEST(TermStore, ABadTableStopsWhereItGoesWrong) {
  const Orvalis::test::TestRuntime runtime;  // Whose term store names no language.
  HostSimpleLocalization store;
  store.Import_CSV("Key,Chinese\nold,旧\n", LocalizationUpdateMode::Replace);

  EXPECT_THROW(store.Import_CSV("\r\n\n", LocalizationUpdateMode::Replace), Orvalis::ArgumentOutOfRangeError);
  EXPECT_EQ(store.GetNetLocalization("old", "", ""), "旧");
  EXPECT_TRUE(store.Import_CSV("Key,Chinese\n", LocalizationUpdateMode::Replace));
  EXPECT_EQ(store.GetNetLocalization("old", "", ""), "");

  EXPECT_THROW(store.Import_CSV("Chinese,Key\n一,first\n二\n三,third\n", LocalizationUpdateMode::AddNew),
               Orvalis::ArgumentError);
  EXPECT_EQ(store.GetNetLocalization("first", "", ""), "一");
  EXPECT_EQ(store.GetNetLocalization("third", "", ""), "");
}

TEST(TermStore, TheTermFileGivesTheViewsTheirOwnChineseAndAnEnglishText) {
  const Orvalis::test::TestEngine engine;
  const auto file = Orvalis::assets::LoadResource<Orvalis::assets::TextAsset>(HostSimpleLocalization::kTermFile);
  ASSERT_TRUE(file);
  auto& localization = Orvalis::Localize::Localization::Instance();
  const auto store = std::make_shared<HostSimpleLocalization>();
  localization.Inject(store);
  ASSERT_TRUE(localization.Import_CSV(file->Text(), LocalizationUpdateMode::Merge));
  const Terms python = ReadWithPython(std::string(file->Text()));
  ExpectTerms(*store, python);

  // The texts that the views show when there is no term file.
  const std::map<std::string, std::string> builtIn = {
      {"realname/ui_desc_changed",
       "您只有一次修改实名信息的机会，请确保填写的是真实有效的身份信息。我们承诺将严格保护您的个人信息安全。"},
      {"realname/verify_view_content",
       "根据国家新闻出版署《关于防止未成年人沉迷网络游戏的通知》与《关于进一步严格管理切实防止未成年人沉迷网络游戏的通"
       "知》，游戏用户需使用真实有效的身份证信息进行实名认证。未成年人只能在<b>周五、周六、周日</b>和<b>法定节假日</"
       "b>的<b>20时至21时</b>进行游戏。"},
      {"realname/I_mul_tip6", "警告"},
      {"realname/clean_cache", "是否要清空本地实名数据？重启游戏后会再次尝试获取实名数据。"},
      {"realname/clean_cache_suc", "实名数据清空成功"},
      {"realname/need_refresh_realname", "请问是否要刷新实名信息？"},
      {"realname/not_verify", "未认证"},
      {"realname/adult", "成年人"},
      {"realname/children", "未成年"},
      {"realname/refresh_name_suc", "刷新实名成功"},
      {"realname/refresh_name_fail", "刷新实名失败"},
  };
  for (const auto& [key, chinese] : builtIn) {
    EXPECT_EQ(Orvalis::RealName::Term(key, ""), chinese) << key;
    EXPECT_THAT(store->GetNetLocalization(key, "English", ""), testing::Not(testing::IsEmpty())) << key;
  }
}

/// The text of a C++ string literal's inside. A term file's line breaks are line feeds alone, which the views show as
/// they show the sources' CR LF, so carriage returns are left out.
std::string Unescaped(std::string_view literal) {
  std::string text;
  for (std::size_t at = 0; at < literal.size(); ++at) {
    if (literal[at] != '\\' || at + 1 == literal.size()) {
      text += literal[at];
    } else if (const char escaped = literal[++at]; escaped == 'n') {
      text += '\n';
    } else if (escaped != 'r') {
      text += escaped;
    }
  }
  return text;
}

/// A built-in text of a look-up in the sources, and the English one beside it where the source gives one.
struct BuiltIn {
  std::string Chinese;
  std::optional<std::string> English;

  auto operator<=>(const BuiltIn&) const = default;
};

/// The keys that the library's sources look up in the term file, each with the built-in texts that the sources give
/// for it where they give them as literals.
std::map<std::string, std::set<BuiltIn>> KeysInTheSources() {
  const Orvalis::text::Regex lookUp(
      R"re(Term\(\s*"([^"]+)"\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+)(?:,\s*((?:"(?:[^"\\]|\\.)*"\s*)+))?\))re");
  const Orvalis::text::Regex named(R"re("(realname/\w+)")re");
  const Orvalis::text::Regex piece(R"re("((?:[^"\\]|\\.)*)")re");
  const auto joined = [&](std::string_view literals) {
    std::string text;
    for (const auto& literal : piece.FindAll(literals)) text += Unescaped(literal.Groups[1].Value);
    return text;
  };
  std::map<std::string, std::set<BuiltIn>> keys;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ORVALIS_SOURCE "/orvalis")) {
    const auto extension = entry.path().extension();
    if (extension != ".cpp" && extension != ".h") continue;
    const std::string source = Orvalis::io::ReadTextFile(entry.path());
    for (const auto& match : named.FindAll(source)) keys[std::string(match.Groups[1].Value)];
    for (const auto& match : lookUp.FindAll(source)) {
      BuiltIn text{joined(match.Groups[2].Value)};
      if (match.Groups.size() > 3 && match.Groups[3].Matched) text.English = joined(match.Groups[3].Value);
      keys[std::string(match.Groups[1].Value)].insert(std::move(text));
    }
  }
  return keys;
}

// A player reads the English text of every term on an English device, from the file or, where the callers mean
// different texts, from each caller; the Chinese one, where the file has it, is the built-in one.
TEST(TermStore, TheTermFileHasAnEnglishTextForEveryKeyThatTheLibraryLooksUp) {
  const Orvalis::test::TestEngine engine;
  HostSimpleLocalization store;
  store.Import_CSV(Orvalis::assets::LoadResource<Orvalis::assets::TextAsset>(HostSimpleLocalization::kTermFile)->Text(),
                   LocalizationUpdateMode::Replace);
  const auto keys = KeysInTheSources();
  ASSERT_THAT(keys, testing::Contains(testing::Key("realname/set_real_name_success")));
  for (const auto& [key, builtIn] : keys) {
    const bool eachCallerHasEnglish =
        !builtIn.empty() && std::ranges::all_of(builtIn, [](const BuiltIn& text) { return text.English.has_value(); });
    if (!eachCallerHasEnglish) {
      EXPECT_THAT(store.GetNetLocalization(key, "English", ""), testing::Not(testing::IsEmpty())) << key;
    }
    const std::string chinese = store.GetNetLocalization(key, "Chinese", "");
    // A key with two built-in texts keeps both, with no Chinese text in the file.
    for (const BuiltIn& text : builtIn) {
      if (!chinese.empty()) EXPECT_EQ(chinese, text.Chinese) << key;
    }
  }
}

/// The {n} placeholders and the tags of a text, sorted, as a language may put them in another order.
std::vector<std::string> Marks(std::string_view text) {
  const Orvalis::text::Regex mark(R"re(\{\d+(?::[^}]*)?\}|</?\w+(?:=[^>]*)?>)re");
  std::vector<std::string> marks;
  for (const auto& match : mark.FindAll(text)) marks.emplace_back(match.Value);
  std::ranges::sort(marks);
  return marks;
}

// A text without the placeholder of its caller loses the number that it was to show, and one with a stray tag shows
// the tag.
TEST(TermStore, EveryTextOfTheTermFileKeepsThePlaceholdersAndTagsOfTheBuiltInOne) {
  const Orvalis::test::TestEngine engine;
  const Terms file = ReadWithPython(std::string(
      Orvalis::assets::LoadResource<Orvalis::assets::TextAsset>(HostSimpleLocalization::kTermFile)->Text()));
  const auto keys = KeysInTheSources();
  for (const auto& [key, builtIn] : keys) {
    for (const BuiltIn& text : builtIn) {
      if (text.English) EXPECT_EQ(Marks(*text.English), Marks(text.Chinese)) << key << ": " << *text.English;
    }
  }
  for (const auto& [key, cells] : file) {
    std::vector<std::string> references;
    if (const auto chinese = cells.find("Chinese"); chinese != cells.end() && !chinese->second.empty()) {
      references.push_back(chinese->second);
    }
    if (const auto found = keys.find(key); found != keys.end()) {
      for (const BuiltIn& text : found->second) {
        references.push_back(text.Chinese);
        if (text.English) references.push_back(*text.English);
      }
    }
    for (const auto& [column, cell] : cells) {
      if (column == "Key" || !LocalizaitonTerm().Field(column) || cell.empty()) continue;
      for (const std::string& reference : references) {
        EXPECT_EQ(Marks(cell), Marks(reference)) << key << " " << column << ": " << cell << "\nagainst: " << reference;
      }
    }
  }
}

/// What a text holds besides the Han characters: its placeholders, tags, numbers, punctuation and line breaks.
std::string WithoutHan(std::string_view text) {
  std::u32string kept = Orvalis::text::ToCodePoints(text);
  std::erase_if(kept, [](char32_t each) { return each >= U'\u3400' && each <= U'\u9FFF'; });
  return Orvalis::text::FromCodePoints(kept);
}

// A Traditional Chinese device reads a text of its own script wherever the file has a Chinese one, and that text
// differs from the Chinese one in its Han characters alone.
TEST(TermStore, TheTermFileHasATraditionalTextForEveryChineseOne) {
  const Orvalis::test::TestEngine engine;
  const auto file = Orvalis::assets::LoadResource<Orvalis::assets::TextAsset>(HostSimpleLocalization::kTermFile);
  ASSERT_TRUE(file);
  HostSimpleLocalization store;
  store.Import_CSV(file->Text(), LocalizationUpdateMode::Replace);
  Orvalis::terms::SetCurrentLanguage("ChineseTraditional");
  const Terms python = ReadWithPython(std::string(file->Text()));
  ASSERT_THAT(python, testing::Contains(testing::Key("realname/id_card")));
  for (const auto& [key, cells] : python) {
    const std::string chinese = store.GetNetLocalization(key, "Chinese", "");
    if (chinese.empty()) continue;
    const std::string traditional = store.GetNetLocalization(key, "ChineseTraditional", "");
    EXPECT_THAT(traditional, testing::Not(testing::IsEmpty())) << key;
    EXPECT_EQ(WithoutHan(traditional), WithoutHan(chinese)) << key;
    EXPECT_FALSE(Orvalis::test::HoldsSimplified(traditional)) << key << ": " << traditional;
    EXPECT_EQ(store.GetNetLocalization(key, "", ""), traditional) << key;
  }
  EXPECT_EQ(store.GetNetLocalization("realname/id_card", "", ""), "身分證");
}

}  // namespace
}  // namespace HostCommon::Wrapper
