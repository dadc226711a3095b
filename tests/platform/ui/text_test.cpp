/*
 * Checks labels from markup to clicks: tags become styled runs, runs become a mesh with four
 * vertices for each visible character, and clicks on words find links. Apart from the Markup test,
 * each one shows a Text or RichText of known size and reads its mesh, its character boxes or what
 * the player clicked. Local coordinates start at the rectangle's centre with y upwards.
 */
#include <cmath>

#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/ui/graphics/rich_text.h"
#include "tests/platform/ui/ui_test.h"

namespace Orvalis::ui {
namespace {

using Label = UiTest;
using testing::ElementsAre;

/// Each run as "[text]", with "*" for bold and its colour unless that is black.
std::string Spell(const StyledText& styled) {
  std::string spelled;
  for (const TextRun& run : styled.Runs) {
    spelled += '[' + run.Text + ']' + (run.Bold ? "*" : "") + (run.Color == kBlack ? "" : run.Color.ToHexRgba());
  }
  return spelled;
}

TEST(Markup, NestsKnownTagsAndShowsEverythingElse) {
  // Tags need not close in order: in the first case bold ends while the colour goes on. Short
  // colours double their digits, #0f08 being 00FF0088, and a closing tag returns to the colour
  // around it. Stray closing tags vanish, while unknown tags and bad colours stay as text. The
  // explicit length of 5 keeps the zero byte in the string; it is dropped, and 0xFF, invalid in
  // UTF-8, becomes U+FFFD.
  const std::pair<std::string, const char*> cases[] = {
      {"a<b>b<color=#4376e2>c</b>d</color>e", "[a][b]*[c]*4376E2FF[d]4376E2FF[e]"},
      {"<COLOR=\"red\">a<color=#0f08>b</color>c", "[a]FF0000FF[b]00FF0088[c]FF0000FF"},
      {"</b></color></link>a", "[a]"},
      {"1 < 2 <b>> 0", "[1 ][< 2 ][> 0]*"},
      {"<i>a<color=#12345g>b<b", "[<i>a][<color=#12345g>b][<b]"},
      {std::string("a\r\n\0\xFF", 5), "[a\n\uFFFD]"},
  };
  for (const auto& [markup, spelled] : cases) EXPECT_EQ(Spell(ParseMarkup(markup, {})), spelled) << markup;
  // A label may show every colour that a tag names in one of its own; links keep theirs.
  EXPECT_EQ(Spell(ParseMarkup("a<color=#fecd1a>b</color><link=x>c</link>", {}, kWhite, Color{0, 0, 1})),
            "[a][b]0000FFFF[c]FFFFFFFF");
}

TEST_F(Label, HasAQuadForEachCharacterThatShows) {
  Show(R"({"name": "Text", "Rectangle": {"size": [100, 200]},
           "Text": {"text": "<b>a</b> b\n隐私政策条款", "size": 24, "cutOff": true}})");
  const auto text = Get<Text>("Text");
  const auto vertices = text->UpdateMesh().Vertices;
  const auto corner = [&](std::size_t quad) { return vertices.at(4 * quad); };
  // The space and the line break get no quad: two letters and six Chinese characters make 8.
  ASSERT_EQ(vertices.size(), 4u * 8);
  EXPECT_EQ(corner(0), Vector2(-50, 100));
  EXPECT_GT(vertices[2].x, vertices[0].x);
  EXPECT_LT(vertices[2].y, vertices[0].y);
  // Four of these fit into a line, so the fifth begins the third.
  EXPECT_EQ(corner(6).x, -50);
  EXPECT_LT(corner(6).y, corner(5).y);

  // Too low for the third line, whose two characters are cut off: 8 - 2 = 6 quads. CharacterBox
  // also counts the space and the line break, so index 8 is the first character of that line and
  // has no box.
  Get<Rectangle>("Text")->SetHeight(70);
  EXPECT_EQ(text->UpdateMesh().Vertices.size(), 4u * 6);
  EXPECT_FALSE(text->CharacterBox(8));
}

TEST_F(Label, TakesEachOfNineAlignmentsWrappedOrNot) {
  for (const std::string wrap : {"true", "false"}) {
    Show(R"({"name": "Text", "Rectangle": {"size": [400, 200]}, "Text": {"text": "字", "wrap": )" + wrap + "}}");
    for (int index = 0; index < 9; ++index) {
      Get<Text>("Text")->SetAlignment(static_cast<Alignment>(index));
      const Rect box = *Get<Text>("Text")->CharacterBox(0);
      // Relies on the enum running left to right, then top to bottom. Index 5 is column 2, row 1:
      // the box touches the right edge at 200 and is centred in height.
      const int column = index % 3, row = index / 3;
      EXPECT_NEAR(box.Center().x, static_cast<float>(column - 1) * (200 - box.Width / 2), 1) << index;
      EXPECT_NEAR(box.Center().y, static_cast<float>(1 - row) * (100 - box.Height / 2), 1) << index;
    }
  }
}

TEST_F(Label, ShrinksToFitButNotBelowItsLeastSize) {
  Show(
      R"({"name": "Text", "Rectangle": {"size": [100, 30]}, "Text": {"text": "忘记登录密码", "size": 24, "minSize": 12}})");
  const auto text = Get<Text>("Text");
  EXPECT_TRUE(text->Fits());
  // Six characters need 6 * 24 = 144 of the 100 units, but 6 * 16 = 96 fit on one line, and two
  // lines of 16 would exceed the height of 30.
  EXPECT_NEAR(text->CharacterBox(0)->Width, 16, 1);

  text->SetText("忘记登录密码忘记登录密码忘记登录密码忘记登录密码");
  EXPECT_FALSE(text->Fits());
  // At 12, eight characters fit on a line, so 24 need three lines, at least 36 high. The size
  // stops there and the text overflows.
  EXPECT_NEAR(text->CharacterBox(0)->Width, 12, 0.1);
}

TEST_F(Label, ASubclassCanRewriteTheTextAndReadTheMeshBeforeAClick) {
  struct Brackets : Text, ClickHandler {
    // Rewrites the text whenever the label is marked as changed, so Markup has the new version
    // ready when the mesh is built.
    void MarkMeshDirty() override {
      Text::MarkMeshDirty();
      Rewritten = text::Replace(text::Replace(GetText(), "[", "<color=blue>"), "]", "</color>");
    }
    std::string Markup() const override { return Rewritten; }
    void BuildMesh(Mesh& mesh) override {
      Text::BuildMesh(mesh);
      Vertices = mesh.Vertices;
    }
    void OnClick(const PointerEvent& event) override {
      Clicked = *Object().GetComponent<Rectangle>()->ScreenToLocal(event.Position);
    }

    std::string Rewritten;
    std::vector<Vector2> Vertices;
    Vector2 Clicked{0};
  };
  Show(R"({"name": "Text", "Rectangle": {}, "rotation": [0, 0, 30], "scale": 2})");
  const auto text = canvas->Find("Text")->AddComponent<Brackets>();
  text->SetText("ab [cd]");
  player.ClickWords("Text", "c");

  EXPECT_EQ(player.Read("Text"), "ab cd");
  ASSERT_EQ(text->Vertices.size(), 16u);
  // The c is the third visible character, so its quad is vertices 8 to 11, and two opposite
  // corners give its centre. The click must land there even though the label is turned and scaled.
  const Vector2 centre = (text->Vertices[8] + text->Vertices[10]) / 2.f;
  EXPECT_NEAR(text->Clicked.x, centre.x, 0.01);
  EXPECT_NEAR(text->Clicked.y, centre.y, 0.01);
}

TEST_F(Label, SurvivesSizesThatAreNotFinite) {
  Show(R"({"name": "Text", "Rectangle": {"size": [100, 40]}, "Text": {"text": "a b", "minSize": 8, "cutOff": true}})");
  const auto text = Get<Text>("Text");
  for (const float size : {NAN, INFINITY}) {
    Get<Rectangle>("Text")->SetWidth(size);
    EXPECT_TRUE(text->CharacterBox(0));
    // Only the width is set back. The font size is not, so the second pass starts from what
    // SetFontSize(NAN) left.
    Get<Rectangle>("Text")->SetWidth(100);
    text->SetFontSize(size);
    EXPECT_TRUE(text->Fits());
  }
}

TEST_F(Label, ReportsTheLinkThatWasClickedOnAnyOfItsLines) {
  // Runs before the markup is parsed, so the tags it inserts take effect.
  struct Expand : TextPreprocessor {
    std::string Preprocess(std::string_view text) override {
      return text::Replace(text, "$terms", "<link=\"https://x.test/?a=1\">《用户<b>服务</b>协议》</link>");
    }
  };
  Show(R"({"name": "Text", "style": "rich-body", "Rectangle": {"size": [160, 0]},
           "RichText": {"text": "请阅读$terms和<link=2>隐私"}})");
  const auto text = Get<RichText>("Text");
  text->SetPreprocessor(std::make_shared<Expand>());
  std::vector<std::string> clicks;
  text->LinkClicked += [&](const TextLink& link) { clicks.push_back(link.Id + ' ' + link.Text); };

  // The first and fourth words lie outside the links, so five clicks give three reports. Each
  // report has the link's whole text without tags, and the unclosed second link runs to the end.
  for (const char* words : {"阅", "用", "议", "和", "私"}) player.ClickWords("Text", words);
  EXPECT_THAT(clicks,
              ElementsAre("https://x.test/?a=1 《用户服务协议》", "https://x.test/?a=1 《用户服务协议》", "2 隐私"));
}

}  // namespace
}  // namespace Orvalis::ui
