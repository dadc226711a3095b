/*
 * Opens the desktop window of the option panel and works it as a player would, through paths in
 * the scene. Options are added to the shared panel first, then the view is opened and a frame lays
 * it out, and only then can paths be clicked or read. Clicking a category swaps the rows shown,
 * and clicking a row runs its callback, which the fixture records in order. The last test fills
 * the panel with the game's own options and checks it in two screen shapes and languages.
 */
#include "orvalis/platform/options/option_panel.h"

#include <gmock/gmock.h>

#include "desktop/options/option_panel_view.h"
#include "orvalis/framework/debug/debug_options.h"
#include "orvalis/platform/localization/terms.h"
#include "sandbox/player/player.h"
#include "tests/support/snapshot.h"
#include "tests/support/test_engine.h"

namespace Orvalis::desktop {
namespace {

using testing::ElementsAre;

class DesktopOptionPanel : public testing::Test {
 protected:
  // Runs after each test body, so an error logged by any step fails the test even when its own
  // checks pass.
  void TearDown() override { EXPECT_THAT(engine.Console().Errors(), testing::IsEmpty()); }

  void Add(std::string category, std::string label, std::optional<std::int32_t> sortKey = {}) {
    // The callback copies both names, since the parameters are gone by the time a button is
    // pressed, and captures the fixture to reach its list of presses.
    panel.Add({category, label, sortKey, [this, category, label] { pressed.push_back(category + "/" + label); }});
  }

  /// Opens the panel and lets a frame lay it out.
  Handle<OptionPanelView> Open() {
    const auto view = OptionPanelView::Open();
    engine.Frame();
    return view;
  }

  // Both lists have the same inner layout, so the part picks the list, "Categories" or "Options",
  // and the row is the label given to Add.
  static std::string Path(std::string_view part, std::string_view row) {
    return "OptionPanel/Card/" + std::string(part) + "/Viewport/Content/" + std::string(row);
  }

  // Members are built from the top down, so the engine exists before the panel is fetched and
  // before the player can ask for a frame.
  test::TestEngine engine;
  sandbox::Player player{[this] { engine.Frame(); }};
  options::OptionPanel& panel = options::OptionPanel::Current();
  std::vector<std::string> pressed;
};

TEST_F(DesktopOptionPanel, ListsTheCategoriesAndPressesWhatIsClicked) {
  Add("b.more", "Late");
  Add("b.more", "Early", 1);
  Add("b.more", "Item");  // The name of the rows' template.
  Add("a.first", "Only");
  const auto view = Open();
  EXPECT_THAT(view->Categories(), ElementsAre("a.first", "b.more"));
  EXPECT_EQ(view->Chosen(), "a.first");
  EXPECT_TRUE(player.Sees(Path("Categories", "a.first") + "/Mark"));
  EXPECT_FALSE(player.Sees(Path("Options", "Late")));

  player.Click(Path("Categories", "b.more"));
  EXPECT_EQ(view->Chosen(), "b.more");
  EXPECT_FALSE(player.Sees(Path("Categories", "a.first") + "/Mark"));
  EXPECT_FALSE(player.Sees(Path("Options", "Only")));
  const auto early = engine->Find(Path("Options", "Early"));
  const auto late = engine->Find(Path("Options", "Late"));
  // "Late" was added before "Early" but has no sort key, so the order here comes from the key and
  // not from the order of adding.
  EXPECT_LT(early->SiblingIndex(), late->SiblingIndex()) << "a keyed button comes first";

  player.Click(Path("Options", "Late"));
  player.Click(Path("Options", "Early"));
  player.Click(Path("Options", "Item"));
  // "Late" is pressed a second time to show that a press neither closes the window nor uses up the
  // button.
  player.Click(Path("Options", "Late"));
  EXPECT_THAT(pressed, ElementsAre("b.more/Late", "b.more/Early", "b.more/Item", "b.more/Late"));
  player.Click(Path("Categories", "a.first"));
  EXPECT_FALSE(player.Sees(Path("Options", "Item")));
  player.Click(Path("Categories", "b.more"));
  EXPECT_EQ(OptionPanelView::Open(), view) << "one window, which stays open";

  player.Click("OptionPanel/Card/Close");
  // The handle turns false once its window is closed, and opening again gives a new view instead
  // of reviving the old one.
  EXPECT_FALSE(view);
  EXPECT_NE(Open(), view);
}

TEST_F(DesktopOptionPanel, SaysSoWhenThereAreNoOptions) {
  terms::SetCurrentLanguage("English");
  const auto view = Open();
  EXPECT_EQ(view->Chosen(), "");
  EXPECT_EQ(player.Read("OptionPanel/Card/Empty"), "There are no options.");
  test::Snapshot("empty");
}

TEST_F(DesktopOptionPanel, ShowsTheGamesOptionsInEitherOrientationAndLanguage) {
  brinnet::DebugOptions::Register(panel);
  for (const auto& [width, height, language, title] :
       {std::tuple(1280, 720, "Chinese", "开发者选项"), std::tuple(720, 1280, "English", "Developer options")}) {
    SCOPED_TRACE(language);
    // Size and language are set before the window opens, so each round checks a view built under
    // its own settings.
    engine.Device().Resize(width, height);
    terms::SetCurrentLanguage(language);
    const auto view = Open();
    EXPECT_EQ(player.Read("OptionPanel/Card/Title"), title);
    EXPECT_EQ(view->Categories().size(), 41u);

    player.Click(Path("Categories", "01.恢复"));
    EXPECT_TRUE(player.CanClick(Path("Options", "Hotfix本地")));
    test::Snapshot(std::string(language) + "." + (width > height ? "landscape" : "portrait"));

    // The last category, and the last of its buttons.
    player.Wheel(Path("Categories", "01.恢复"), 40);
    player.Click(Path("Categories", "38.账号数据作弊"));
    player.Wheel(Path("Options", "获取货币"), 40);
    EXPECT_TRUE(player.CanClick(Path("Options", "重置所有每日任务")));
    test::Snapshot(std::string(language) + ".scrolled");
    view->Close();
    // The frame lets the closing finish, so the next round starts with a new window and not with
    // the one just closed.
    engine.Frame();
  }
}

}  // namespace
}  // namespace Orvalis::desktop
