#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/dropdown.h"
#include "orvalis/platform/ui/widgets/scroll_view.h"
#include "tests/platform/ui/ui_test.h"

namespace Orvalis::ui {
namespace {

using testing::ElementsAre;

class Scrolling : public UiTest {
 protected:
  void SetUp() override {
    Show(R"({"name": "View", "style": "scroll-view", "Rectangle": {"size": [300, 200]}, "children": [
              {"name": "Viewport", "children": [{"name": "Content", "VerticalLayout": {"spacing": 32}, "children": [
                {"name": "A", "style": "button"}, {"name": "B", "style": "button"},
                {"name": "C", "style": "button"}, {"name": "D", "style": "button"}]}]}]})");
    view = Get<ScrollView>("View");
  }

  Handle<ScrollView> view;
};

TEST_F(Scrolling, ADragFromAButtonScrollsInsteadOfClickingAndTheViewportClips) {
  const auto button = Get<Button>("View/Viewport/Content/B");
  button->Clicked += [] { ADD_FAILURE() << "clicked"; };
  EXPECT_FALSE(player.CanClick("D"));

  player.Drag("B", {30, 84});
  EXPECT_FLOAT_EQ(view->VerticalPosition(), 0.5);
  EXPECT_EQ(button->Opacity(), 1);
  player.Drag("B", {0, 300});
  EXPECT_EQ(view->VerticalPosition(), 0);
  EXPECT_TRUE(player.CanClick("D"));
  EXPECT_FALSE(player.CanClick("A"));

  view->SetScrollsVertically(false);
  player.Drag("D", {0, -100});
  EXPECT_EQ(view->VerticalPosition(), 0);
}

TEST_F(Scrolling, FollowsTheWheelCodeTabAndShrinkingContent) {
  player.Wheel("View", 1);
  EXPECT_EQ(AreaOf("View/Viewport/Content").Max().y, 460 + 60);
  view->SetVerticalPosition(1);
  EXPECT_EQ(AreaOf("View/Viewport/Content").Max().y, 460);

  player.Press(Key::BackTab);
  EXPECT_TRUE(player.CanClick("D"));
  for (const char* name : {"C", "D"}) view->Content()->Object().Find(name)->Destroy();
  EXPECT_EQ(AreaOf("View/Viewport/Content").Max().y, 460);
}

TEST_F(Scrolling, WhatIsScrolledAwayIsCoveredOnlyWithItsViewport) {
  const auto last = Get<Button>("View/Viewport/Content/D");
  Build(R"({"name": "Footer", "Image": {}, "Rectangle": {"size": [1280, 250]}, "position": [0, -235]})", canvas);
  player.Press(Key::BackTab);
  EXPECT_TRUE(last->HasFocus());

  view->SetVerticalPosition(1);
  canvas->Find("Footer")->Destroy();
  Build(R"({"Image": {}, "Rectangle": {"size": [300, 200]}})", canvas);
  player.Press(Key::BackTab);
  EXPECT_FALSE(last->HasFocus());
}

class Choosing : public UiTest {
 protected:
  void SetUp() override {
    Show(R"({"name": "Kind", "style": "dropdown", "Dropdown": {"options": ["身份证", "护照", "<b>"]}},
            {"name": "Below", "style": "button", "position": [0, -100]})");
    dropdown = Get<Dropdown>("Kind");
    dropdown->Changed += [this](int index) { changes.push_back(index); };
    Get<Button>("Below")->Clicked += [] { ADD_FAILURE() << "A click went through the list."; };
  }

  Handle<Dropdown> dropdown;
  std::vector<int> changes;
};

TEST_F(Choosing, TheListLiesOverLaterSiblingsAndClosesWithAChoice) {
  struct Selections : Component, SelectHandler {
    void OnSelect() override { ++Count; }
    int Count = 0;
  };
  const auto selections = dropdown->Object().AddComponent<Selections>();
  EXPECT_EQ(player.Read("Kind"), "身份证");
  for (const char* row : {"Item 1", "Item 1", "Item 2"}) {
    player.Click("Kind");
    EXPECT_EQ(AreaOf("Kind/List").Height, 150);
    player.Click(row);
    EXPECT_FALSE(dropdown->IsOpen());
  }
  EXPECT_THAT(changes, ElementsAre(1, 2));
  EXPECT_EQ(player.Read("Kind"), "<b>");
  EXPECT_EQ(selections->Count, 1);
}

TEST_F(Choosing, ClosesWithoutAChoice) {
  BackPressed() += [] { ADD_FAILURE() << "Back went on to the game."; };
  const std::function<void()> ways[] = {
      [&] { player.ClickAt({5, 5}); },
      [&] { player.Press(Key::Back); },
      [&] { player.Press(Key::Tab); },
      [&] { dropdown->SetOptions({"a"}); },
      [&] {
        canvas->SetActive(false);
        canvas->SetActive(true);
      },
      [&] { Build(R"({"style": "scrim"})", canvas); },
  };
  for (const auto& close : ways) {
    player.Click("Kind");
    ASSERT_TRUE(dropdown->IsOpen());
    close();
    engine.Frame();
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_FALSE(canvas->Find("Kind/Blocker"));
  }
  EXPECT_THAT(changes, ElementsAre());
}

TEST_F(Choosing, ACloneOfAnOpenOneIsClosedAndBlocksNothing) {
  player.Click("Kind");
  const auto clone = Instantiate(dropdown, canvas);
  dropdown->Close();
  EXPECT_FALSE(clone->Object().Find("List"));
  EXPECT_TRUE(player.CanClick("Below"));
}

TEST_F(Choosing, KeepsItsValueAmongItsOptions) {
  dropdown->SetValue(9);
  dropdown->SetValue(-9);
  EXPECT_EQ(player.Read("Kind"), "");
  dropdown->Focus();
  for (const Key key : {Key::Down, Key::Up, Key::Down}) player.Press(key);
  EXPECT_THAT(changes, ElementsAre(2, Dropdown::kNone, 0, 1));

  dropdown->SetOptions({});
  player.Click("Kind");
  EXPECT_FALSE(dropdown->IsOpen());
  dropdown->SetOptions({"only"});
  EXPECT_EQ(player.Read("Kind"), "only");
}

TEST_F(Choosing, ALongListAtTheScreensFootOpensUpwardsAtTheChosenRow) {
  dropdown->SetOptions({"0", "1", "2", "3", "4", "5", "6", "7"});
  dropdown->SetValue(7);
  Get<Rectangle>("Kind")->SetAnchoredPosition({0, -300});
  player.Click("Kind");
  EXPECT_EQ(AreaOf("Kind/List").Y, AreaOf("Kind").Max().y + 6);
  EXPECT_TRUE(player.CanClick("Item 7"));
  EXPECT_TRUE(player.Sees("Item 7/Checkmark"));
  EXPECT_FALSE(player.Sees("Item 6/Checkmark"));
}

TEST_F(Choosing, AButtonInARowGetsItsOwnClick) {
  Build(R"({"name": "Remove", "style": ["icon-button", "right"], "Rectangle": {"size": [40, 40]}})",
        canvas->Find("Kind/Template/Viewport/Content/Item"));
  player.Click("Kind");
  const auto row = canvas->Find("Kind/List/Viewport/Content/Item 1");
  EXPECT_EQ(row->SiblingIndex(), 2);
  row->Find("Remove")->GetComponent<Button>()->Clicked += [&] { dropdown->SetOptions({"left"}); };
  player.Click("Item 1/Remove");
  EXPECT_THAT(dropdown->Options(), ElementsAre("left"));
  EXPECT_THAT(changes, ElementsAre());
}

}  // namespace
}  // namespace Orvalis::ui
