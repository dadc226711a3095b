/*
 * Shows link markup in two kinds of label, clicks words as a player would, and checks which links
 * are reported. The plain label works out index ranges and click areas itself, while the rich text
 * label relies on a preprocessor that swaps each link for a numbered id and later maps the id back
 * to its URL. Clicks from both are gathered in one list on the fixture.
 */
#include <gmock/gmock.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "orvalis/platform/scene/template.h"
#include "orvalis/service_core/hyperlinks/hyperlink_rich_text.h"
#include "orvalis/service_core/hyperlinks/hyperlink_text.h"
#include "orvalis/service_core/hyperlinks/rich_text_preprocessor.h"
#include "orvalis/service_core/register.h"
#include "sandbox/player/player.h"
#include "tests/support/test_engine.h"

namespace Orvalis::Services::Core {
namespace {

using namespace Utils::RichTextExtension;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;

class Hyperlinks : public ::testing::Test {
 protected:
  /// A label of ten Chinese characters by two lines.
  template <class Label>
  Handle<Label> Show(const std::string& className, const std::string& markup) {
    // Done before the template is loaded, since the template names the label's component by its
    // class name.
    RegisterServiceCore();
    const std::string tree = R"({"Canvas": {}, "children": [{"name": "Label", "Rectangle": {"size": [205, 60]}, ")" +
                             className + R"(": {"size": 20, "cutOff": true}}]})";
    const auto label = Instantiate(LoadTemplate(tree, "Links"))->Require<Label>("Label");
    label->SetText(markup);
    engine.Frame();
    return label;
  }

  Handle<OrvalisHyperlinkText> ShowPlain(const std::string& markup) {
    const auto label = Show<OrvalisHyperlinkText>("OrvalisHyperlinkText", markup);
    label->onHrefClick += [this](const HyperlinkInfo& link) { clicks.emplace_back(link.linkUrl, link.linkText); };
    return label;
  }

  void Click(std::initializer_list<const char*> words) {
    for (const char* word : words) player.ClickWords("Label", word);
  }

  test::TestEngine engine;
  // Steps the engine through this callback, so it is declared after the engine and destroyed
  // before it.
  sandbox::Player player{[this] { engine.Frame(); }};
  std::vector<std::pair<std::string, std::string>> clicks;
};

TEST_F(Hyperlinks, IndicesCountUtf16UnitsWithoutTagsAndOuterWhiteSpace) {
  using Ranges = std::vector<std::pair<int, int>>;
  // Indices advance by four for each UTF-16 unit. In the third case the sign counts one and the
  // emoji two, while the wide space and line break outside a link count nothing: 3 * 4 = 12.
  // Inside a link a line break does count, so \"a\\nb\" spans 0 to 12. Blanks within a tag are
  // subtracted, which can take an index below zero: five of them give -5 * 4 = -20. An unquoted
  // URL followed by another word, or a link left open, yields no link.
  const std::pair<std::string, Ranges> cases[] = {
      {"ab <a href=u>cd</a>", {{8, 16}}},           {"<b>a</b><a href=u><b>c</b>d</a>", {{4, 12}}},
      {"春\u3000😀\n<a href=u>天</a>", {{12, 16}}}, {"<a href=u>a\nb</a>c<a href=v>d</a>", {{0, 12}, {16, 20}}},
      {"<     ><a href=u>a</a>", {{-20, -16}}},     {"<a href=u v>a</a><a href=u>never closed", {}},
  };
  const auto label = ShowPlain("");
  for (const auto& [markup, expected] : cases) {
    label->SetText(markup);
    engine.Frame();
    Ranges ranges;
    for (const HyperlinkInfo& link : label->hrefInfos()) ranges.emplace_back(link.startIndex, link.endIndex);
    EXPECT_EQ(ranges, expected) << markup;
  }
}

TEST_F(Hyperlinks, ClicksReachWrappedLinksButNotTheirNeighboursOrWhatIsCutOff) {
  const auto label = ShowPlain(R"(😀 请您阅读<a href="u">用户服务协议</a>和<a href=v>隐私</a>。)"
                               "\n\n<a href=w>附录</a>");
  Click({"读", "用", "议", "和", "隐", "私", "。"});
  // The plain label keeps the quotes of the attribute as part of the URL.
  const auto first = Pair("\"u\"", "用户服务协议");
  // Four of the seven clicks land on links. The first link is hit once on each of its two rows,
  // and both hits report its whole text.
  EXPECT_THAT(clicks, ElementsAre(first, first, Pair("v", "隐私"), Pair("v", "隐私")));

  const auto& links = label->hrefInfos();
  const ClickAreas area = links[0].clickAreas.front();
  // y grows upwards, so the second row of the wrapped link has the smaller yMax.
  EXPECT_LT(links[0].clickAreas.back().yMax, area.yMax);
  // The link below the visible rows is still listed, but has no area that could be clicked.
  EXPECT_THAT(links[2].clickAreas, IsEmpty());
  // The left edge itself lies outside the area.
  EXPECT_FALSE(area.Contains({area.xMin, (area.yMin + area.yMax) / 2}));
}

TEST_F(Hyperlinks, ANewColourShowsWithTheNextTextWhichAHandlerMaySet) {
  const auto label = ShowPlain("<a href=u>one</a><a href=v>two</a>");
  label->SetHyperLinkColorHtml({1, 0, 0, 0.5f});
  // The text already on show keeps the default colour until SetText is called again.
  EXPECT_EQ(label->Shown().Runs[0].Color.ToHexRgba(), "4376E2FF");

  label->onHrefClick += [&](auto&) { label->SetText("<a href=w>three</a>"); };
  Click({"one"});
  // The new text is red, but opaque: the alpha of 0.5 given above is not used.
  EXPECT_EQ(label->Shown().Runs[0].Color.ToHexRgba(), "FF0000FF");
  EXPECT_THAT(clicks, ElementsAre(Pair("u", "one")));
}

TEST_F(Hyperlinks, ThePreprocessorRewritesLinksAndRemembersTheirUrls) {
  struct Case {
    std::string Source, Rewritten;
    std::vector<std::string> Urls;
  };
  // Straight and curly quotes are stripped, one pair at a time, so ''v'' leaves 'v'. An unclosed
  // qvlink ends at the line break. Links with equal URL and text share the first id in the markup,
  // yet the second id can still be looked up; with a different text the second id is written out
  // as well.
  const Case cases[] = {
      {R"(<a href = "u" >t</a>!)", R"(<link="qvlink_0">t</link>!)", {"u"}},
      {"<qvlink=“u”>t</qvlink><qvlink ''v''>s\nx",
       "<link=\"qvlink_0\">t</link><link=\"qvlink_1\">s</link>\nx",
       {"u", "'v'"}},
      {"<a href=u>t</a><a href=u>t</a>", R"(<link="qvlink_0">t</link><link="qvlink_0">t</link>)", {"u", "u"}},
      {"<a href=u>t</a><a href=u>to</a>", R"(<link="qvlink_0">t</link><link="qvlink_1">to</link>)", {"u", "u"}},
      {"", "", {}},
  };
  // One object serves every case: the numbering restarts at 0 and the old URLs are gone with each
  // Preprocess, as the empty source shows.
  OrvalisRichTextPreprocessor preprocessor;
  for (const auto& [source, rewritten, expected] : cases) {
    EXPECT_EQ(preprocessor.Preprocess(source), rewritten);
    std::vector<std::string> urls;
    // The size of the list is the next id to ask for; the loop ends at the first id that gives
    // null.
    while (const auto url = preprocessor.GetLinkInfoByLinkId("qvlink_" + std::to_string(urls.size()))) {
      urls.push_back(*url);
    }
    EXPECT_EQ(urls, expected) << source;
  }
  EXPECT_EQ(preprocessor.GetLinkInfoByLinkId(""), "");

  preprocessor.Preprocess("<link='qvlink_7'>mine</link>");
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("must not begin")));
}

TEST_F(Hyperlinks, ARichTextReportsTheUrlOrTheAuthorsOwnId) {
  const auto label = Show<HyperLinkRichText>("HyperLinkRichText", "<a href='u'>协议</a>和<link=own>政策</link>");
  const HyperLinkRichText::LinkHandler keep = [&](auto& link) { clicks.emplace_back(link.linkUrl, link.linkText); };
  label->AddHyperLinkClickListener(keep);
  // Adding the same handler twice must not report a click twice.
  label->AddHyperLinkClickListener(keep);
  Click({"议", "和", "政"});

  // With no preprocessor, nothing can turn a qvlink_ id into a URL, and the click on it goes
  // unreported.
  label->SetPreprocessor(nullptr);
  label->SetText("<link=qvlink_0>协议</link>");
  Click({"议"});
  EXPECT_THAT(clicks, ElementsAre(Pair("u", "协议"), Pair("own", "政策")));
}

}  // namespace
}  // namespace Orvalis::Services::Core
