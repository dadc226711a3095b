/*
 * Drives single objects and small trees through waking, frames, hiding, moving and destruction,
 * then compares the exact order of handler calls. Probes append each call to a shared log, and
 * TakeLog empties it, so an expectation covers just what happened since the one before. Errors
 * thrown on purpose must be collected with TakeErrors, or the fixture's TearDown fails the test.
 */
#include "tests/platform/scene/scene_fixture.h"

namespace Orvalis::test {
namespace {

using Lifecycle = SceneFixture;

TEST_F(Lifecycle, WakesInsideTheAddAndStartsWithTheNextFrame) {
  const auto a = Probed("a");
  Probed("b", a);
  EXPECT_EQ(TakeLog(), "a:wake a:enable b:wake b:enable");
  engine.Frame();
  // Each phase runs through both objects before the next phase begins. Destruction is ordered the
  // same way: both disables come before either destroy.
  EXPECT_EQ(TakeLog(), "a:start b:start a:fixed b:fixed a:update b:update a:late b:late");
  a->Destroy();
  EXPECT_EQ(TakeLog(), "a:disable b:disable a:destroy b:destroy");
  engine.Frame();
  EXPECT_EQ(TakeLog(), "");
}

TEST_F(Lifecycle, AHiddenTreeWakesAsAWholeWhenFirstShown) {
  const auto root = SceneObject::Create("root");
  root->SetActive(false);
  Probed("a", root);
  AddProbe(SceneObject::Create("off", root))->SetEnabled(false);
  const auto never = Probed("never", root);
  never->SetActive(false);
  engine.Frame();
  EXPECT_EQ(TakeLog(), "");

  root->SetActive(true);
  // "off" wakes with its tree but gets no enable, because its component is disabled. "never" stays
  // hidden itself, so it does not even wake.
  EXPECT_EQ(TakeLog(), "a:wake off:wake a:enable");
  engine.Frame(1ms);
  root->SetActive(false);
  engine.Frame(1ms);
  // One millisecond is too short for a fixed step here, so no a:fixed appears.
  EXPECT_EQ(TakeLog(), "a:start a:update a:late a:disable");
  root->SetActive(true);
  engine.Frame(1ms);
  // Wake and start happen once per component; showing the tree again brings only enable.
  EXPECT_EQ(TakeLog(), "a:enable a:update a:late");

  root->Destroy();
  // Disable and destroy mirror what came before: "off" was never enabled and gets destroy alone,
  // while "never" did not wake and gets neither.
  EXPECT_EQ(TakeLog(), "a:disable a:destroy off:destroy");
}

TEST_F(Lifecycle, MovingBetweenShownAndHiddenParentsSwitchesComponents) {
  const auto hidden = SceneObject::Create();
  hidden->SetActive(false);
  const auto a = Probed("a", hidden);
  a->SetParent({});
  a->SetParent(hidden);
  EXPECT_EQ(TakeLog(), "a:wake a:enable a:disable");
  // The object's own flag stays true under a hidden parent; only the state in the tree changes.
  EXPECT_TRUE(a->IsActive());
  EXPECT_FALSE(a->IsActiveInTree());
}

TEST_F(Lifecycle, AHandlerMayHideOrDestroyItsOwnObject) {
  const std::function<void(Probe&)> hide = [](Probe& self) { self.Object().SetActive(false); };
  const std::function<void(Probe&)> destroy = [](Probe& self) { self.Object().Destroy(); };
  const std::function<void(Probe&)> remove = [](Probe& self) { self.Destroy(); };
  // Each case pairs a script with the full log it must leave. Hiding in wake suppresses enable,
  // and destroying in wake skips disable, since the component was never enabled. The last two
  // cases destroy again from within a destruction that is already running, and still each handler
  // is noted once.
  const std::pair<Probe::Script, std::string> cases[] = {
      {{{"wake", hide}}, "a:wake"},
      {{{"wake", destroy}}, "a:wake a:destroy"},
      {{{"enable", hide}}, "a:wake a:enable a:disable"},
      {{{"start", destroy}}, "a:wake a:enable a:start a:disable a:destroy"},
      {{{"update", destroy}, {"destroy", destroy}}, "a:wake a:enable a:start a:update a:disable a:destroy"},
      {{{"update", remove}, {"disable", destroy}}, "a:wake a:enable a:start a:update a:disable a:destroy"},
  };
  for (const auto& [script, expected] : cases) {
    Probed("a", {}, script);
    engine.Frame(0ms);
    // A second frame proves that nothing more is called after the handler's change.
    engine.Frame(0ms);
    EXPECT_EQ(TakeLog(), expected);
  }
}

TEST_F(Lifecycle, ChangesDuringAnUpdateDisturbNoOtherComponent) {
  // Declared ahead of "a" and filled in later: the script captures it by reference and reads it
  // only during the frame.
  Handle<SceneObject> b;
  Probed("a", {}, {{"update", [&](Probe& self) {
                      b->Destroy();
                      Probed("new");
                      self.SetEnabled(false);
                    }}});
  b = Probed("b");
  Probed("c");
  log.clear();
  engine.Frame(0ms);
  // "b" is gone before its turn and gets no update, "c" keeps its own. "new" wakes at once but
  // starts with the next frame, and "a" has disabled itself and so misses late.
  EXPECT_EQ(TakeLog(),
            "a:start b:start c:start a:update b:disable b:destroy new:wake new:enable a:disable c:update c:late");
  engine.Frame(0ms);
  EXPECT_EQ(TakeLog(), "new:start c:update new:update c:late new:late");
}

TEST_F(Lifecycle, AHandlerThatThrowsIsLoggedAndTheFrameGoesOn) {
  const auto fail = [](Probe&) { throw Error("broken"); };
  const auto a = Probed("a", {}, {{"wake", fail}, {"update", fail}, {"destroy", fail}});
  Probed("b");
  EngineEvents::Current().LateUpdated += [] { throw Error("layout"); };
  EngineEvents::Current().LateUpdated += [&] { log.push_back("laid out"); };
  log.clear();
  engine.Frame(0ms);
  // The probe that failed in wake is still started and updated, and the second LateUpdated
  // subscriber runs although the first one threw.
  EXPECT_EQ(TakeLog(), "a:start b:start a:update b:update a:late b:late laid out");
  a->Destroy();
  EXPECT_FALSE(a);
  // In order: wake, update, the LateUpdated subscriber, destroy.
  EXPECT_EQ(TakeErrors(), (Lines{"broken", "broken", "layout", "broken"}));
}

struct CloseButton : Component {
  void Click() {
    // Destroys the window above this button while Click is still running; the next line relies on
    // the object and its name remaining readable until the handler returns.
    Object().Parent()->Destroy();
    *Result = Object().Name() + " was pressed";
  }

  std::shared_ptr<std::string> Result = std::make_shared<std::string>();
};

TEST_F(Lifecycle, AButtonMayDestroyItsOwnWindowInsideAFrameOrOutside) {
  for (const bool inFrame : {true, false}) {
    const auto canvas = SceneObject::Create("canvas");
    const auto window = SceneObject::Create("window", canvas);
    const auto button = SceneObject::Create("close", window)->AddComponent<CloseButton>();
    // Watches the component's memory without owning it: Result is freed together with the button,
    // so the pointer expires exactly then.
    const std::weak_ptr<std::string> memory = button->Result;
    Event<> clicked;
    clicked += {button, &CloseButton::Click};
    clicked += {button, [] { ADD_FAILURE() << "a destroyed owner was called"; }};

    const auto click = [&] {
      clicked.Raise();
      EXPECT_FALSE(window || button || canvas->Find("window") || engine->Find("close"));
      EXPECT_EQ(*memory.lock(), "close was pressed");
    };
    // The cast to void drops CallLater's result, giving both branches the type that click() has.
    inFrame ? void(engine->CallLater(0ms, click)) : click();
    engine.Frame();
    EXPECT_TRUE(memory.expired());
  }
}

TEST_F(Lifecycle, DestroyHandlersStillReachTheirTreeButCannotGrowIt) {
  Handle<SceneObject> child;
  const auto root = Probed("root", {}, {{"destroy", [&](Probe& self) {
                                           log.push_back(child->Path());
                                           EXPECT_FALSE(engine->Find("root"));
                                           // The tree can still be read here, but a new child
                                           // below an object being destroyed is refused.
                                           EXPECT_THROW(SceneObject::Create("late", self.Object()), MissingObjectError);
                                         }}});
  child = SceneObject::Create("child", root);
  root->Destroy();
  EXPECT_EQ(log.back(), "root/child");
}

TEST_F(Lifecycle, AComponentWithSomePerFrameWorkKeepsExactlyThat) {
  // Overrides a single handler, unlike Probe, which overrides them all. The count is 3 frames + 0
  // while disabled + 2 = 5.
  struct LateOnly : Component {
    void OnLateUpdate() override { ++Calls; }
    int Calls = 0;
  };
  const auto component = SceneObject::Create()->AddComponent<LateOnly>();
  engine.Frames(3);
  component->SetEnabled(false);
  engine.Frame();
  component->SetEnabled(true);
  engine.Frames(2);
  EXPECT_EQ(component->Calls, 5);
}

}  // namespace
}  // namespace Orvalis::test
