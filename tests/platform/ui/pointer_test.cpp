/*
 * Checks which object the pointer hits and which handlers then run, from hit testing through
 * presses, drags and clicks to the calls written in a template. Scenes are built with Show and
 * worked through `player`, which refuses targets that are covered or hidden, or with ClickAt,
 * which takes a bare position. HitTest is asked directly where only the order or shape of things
 * matters.
 */
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/ui/graphics/graphic.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "tests/platform/ui/ui_test.h"

namespace Orvalis::ui {
namespace {

using sandbox::PlayerError;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The middle of the 1280 x 720 screen, where objects without a position of their own are placed.
constexpr Vector2 kCentre{640, 360};

// Keeps the order of events as words in one string and sums up the drag steps. kMessages lets a
// template's "calls" reach Note by name.
struct Recorder : Component, PressHandler, ClickHandler, DragHandler {
  void OnPointerDown(const PointerEvent&) override { Events += "down "; }
  void OnPointerUp(const PointerEvent&) override { Events += "up "; }
  void OnClick(const PointerEvent&) override { Events += "click "; }
  void OnDrag(const PointerEvent& event) override { Way += event.Delta; }
  void Note(std::string text) { Events += text + ' '; }

  std::string Events;
  Vector2 Way{0};

  static constexpr auto kMessages = std::tuple{Message("Note", &Recorder::Note)};
};

class Pointer : public UiTest {
 protected:
  // Subscribes to the new button each time, as Show destroys the old one. It does not reset
  // `clicks`.
  void ShowButton() {
    Show(R"({"name": "Window", "style": "card", "CanvasGroup": {}, "children": [{"name": "Ok", "style": "button"}]})");
    Get<Button>("Window/Ok")->Clicked += [this] { ++clicks; };
  }

  int clicks = 0;
};

TEST_F(Pointer, AModalSwallowsClicksUntilItsButtonDestroysIt) {
  ShowButton();
  const auto modal =
      Build(R"({"name": "Modal", "style": "scrim", "children": [{"name": "Close", "style": "close-button"}]})", canvas);
  // The handler destroys the modal around the very button that is still handling its click.
  modal->GetComponentInChildren<Button>()->Clicked += [modal] { modal->Destroy(); };

  player.ClickAt(kCentre);
  EXPECT_EQ(clicks, 0);
  // The player checks what lies on top before pressing and names it by its path, whereas ClickAt
  // above just lands on the scrim.
  EXPECT_THAT([&] { player.Click("Ok"); }, ThrowsMessage<PlayerError>(HasSubstr("is covered by \"Root/Modal\"")));

  player.Click("Modal/Close");
  EXPECT_THAT([&] { player.Click("Modal/Close"); }, ThrowsMessage<PlayerError>(HasSubstr("is hidden")));
  player.Click("Ok");
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, SortingOrderOutranksAgeAndSiblingOrder) {
  Show(R"({"name": "Lifted", "style": "card", "Canvas": {}}, {"name": "Later", "style": "card"})");
  EXPECT_EQ(HitTest(kCentre)->Name(), "Later");
  const auto younger = Build(R"({"name": "Younger", "style": "canvas", "Image": {}})");
  EXPECT_EQ(HitTest(kCentre), younger);

  // The younger canvas won while the orders were equal; now 1 beats it, and Later is in front of
  // Lifted again as the later sibling.
  Get<Canvas>(".")->SetSortingOrder(1);
  EXPECT_EQ(HitTest(kCentre)->Name(), "Later");
  Get<Canvas>("Lifted")->SetSortingOrder(2);
  EXPECT_EQ(HitTest(kCentre)->Name(), "Lifted");
  // Switching off the outer canvas takes Lifted with it, despite its own order of 2.
  Get<Canvas>(".")->SetEnabled(false);
  EXPECT_EQ(HitTest(kCentre), younger);
}

TEST_F(Pointer, WhatIsSwitchedOffTakesNoClick) {
  const struct {
    const char* Name;
    std::function<void()> Change;
    // Whether something still takes the hit at the centre. A disabled button does so without
    // clicking.
    bool Blocks;
  } cases[] = {
      {"disabled", [&] { Get<Button>("Window/Ok")->SetInteractable(false); }, true},
      {"group disabled", [&] { Get<CanvasGroup>("Window")->SetInteractable(false); }, true},
      {"group lets through", [&] { Get<CanvasGroup>("Window")->SetBlocksHits(false); }, false},
      {"inactive", [&] { canvas->Find("Window")->SetActive(false); }, false},
      {"scaled to nothing", [&] { canvas->Find("Window")->GetTransform().SetLocalScale(Vector3(0)); }, false},
      {"destroyed", [&] { canvas->Find("Window")->Destroy(); }, false},
  };
  for (const auto& [name, change, blocks] : cases) {
    SCOPED_TRACE(name);
    ShowButton();
    // The change comes between press and release, so a press begun on a working button must not
    // end as a click either.
    player.Hold("Ok");
    change();
    player.Release();
    player.ClickAt(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(static_cast<bool>(HitTest(kCentre)), blocks);
  }
}

TEST_F(Pointer, AClickNeedsItsReleaseOnTheSameTarget) {
  ShowButton();
  player.Drag("Ok", {0, 100});
  EXPECT_EQ(clicks, 0);
  // A long move on the same button still clicks, unlike on the Recorder below, which handles
  // drags.
  player.Drag("Ok", {120, 0});  // From the button's label to its edge.
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, ADragIsNoClickButATrembleIs) {
  // Takes hits but adds nothing to the mesh, hence the empty draw list.
  struct Invisible : Graphic {
    void BuildMesh(Mesh&) override {}
  };
  Show(R"({"name": "Pad", "Rectangle": {"size": [300, 300]}})");
  canvas->Find("Pad")->AddComponent<Invisible>();
  const auto recorder = canvas->Find("Pad")->AddComponent<Recorder>();
  EXPECT_TRUE(CurrentDrawList()->Commands.empty());

  player.Drag("Pad", {3, 3});
  EXPECT_EQ(std::exchange(recorder->Events, ""), "down up click ");
  player.Drag("Pad", {20, -8});
  EXPECT_EQ(recorder->Events, "down up ");
  // Exactly the second drag: the tremble of (3, 3) sent no OnDrag, and nothing of the longer way
  // was lost at its start.
  EXPECT_EQ(recorder->Way, Vector2(20, -8));
}

TEST_F(Pointer, HitsFollowRotationAndScale) {
  Show(R"({"name": "Turned", "rotation": [0, 0, 90], "scale": 2, "children": [
            {"name": "Bar", "position": [50, 0], "Rectangle": {"size": [100, 10]}, "Image": {}}]})");
  // Bar spans x 0 to 100 and y -5 to 5 in its parent. Turned by 90 degrees and doubled, (x, y)
  // becomes (-2y, 2x), so it covers x -10 to 10 and y 0 to 200 from the centre. The last point
  // below would hit only without the rotation.
  EXPECT_TRUE(HitTest(kCentre + Vector2(9, 199)));
  for (const Vector2 beside : {Vector2(11, 100), Vector2(0, 201), Vector2(0, -1), Vector2(100, 0)}) {
    EXPECT_FALSE(HitTest(kCentre + beside));
  }
}

TEST_F(Pointer, AFailingHandlerIsLoggedAndTheButtonStillWorks) {
  ShowButton();
  Get<Button>("Window/Ok")->Clicked += [] { throw Error("boom"); };
  player.Click("Ok");
  player.Click("Ok");
  EXPECT_EQ(clicks, 2);
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("boom"), HasSubstr("boom")));
  // TearDown expects an empty error log, so the two expected errors must go.
  engine.Console().Clear();
}

TEST_F(Pointer, AuthoredCallsSurviveClearingAndCloningButHandlersDoNot) {
  ComponentRegistry::Current().Register<Recorder>("Recorder");
  Show(R"({"name": "Window", "Recorder": {}, "children": [{"name": "Ok", "style": "button",
           "Button": {"clicked": {"calls": [{"target": "..", "message": "Note", "text": "sent"}]}}}]})");
  const auto window = canvas->Find("Window");
  Get<Button>("Window/Ok")->Clicked += [this] { ++clicks; };
  const auto clone = Instantiate(window, canvas);
  player.Click("Window/Ok");
  // The target ".." was resolved anew within the clone, so its own window got the note. The later
  // checks show that the original got none and that the handler was not copied.
  EXPECT_EQ(clone->GetComponent<Recorder>()->Events, "sent ");

  clone->Destroy();
  Get<Button>("Window/Ok")->Clicked.Clear();
  player.Click("Window/Ok");
  EXPECT_EQ(window->GetComponent<Recorder>()->Events, "sent ");
  EXPECT_EQ(clicks, 0);

  Get<Button>("Window/Ok")->Clicked.ClearCalls();
  Get<Button>("Window/Ok")->Clicked += [this] { ++clicks; };
  player.Click("Window/Ok");
  EXPECT_EQ(window->GetComponent<Recorder>()->Events, "sent ");
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Orvalis::ui
