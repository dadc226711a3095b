/*
 * Drives the adaptation kit by resizing a simulated device: the manager notices the new size in a
 * frame and tells its listeners, and the adapters among them write the configuration of that
 * orientation into the components beside them. Probes log the manager's calls directly, while the
 * other tests build adapters from templates and read the components afterwards. The fixture
 * registers the kit and the listener first, since the templates refer to both by name. The default
 * device is landscape, so landscape configurations apply as soon as an object is built.
 */
#include "orvalis/view_kit/screen_adapt/screen_adaptation.h"

#include <gmock/gmock.h>

#include "orvalis/platform/scene/template.h"
#include "tests/support/test_engine.h"

namespace Orvalis::view_kit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Kit = ScreenAdaptation<struct Module>;
using OtherKit = ScreenAdaptation<struct OtherModule>;

/// Notes the texts that templates send it.
struct Listener : Component {
  void Hear(const std::string& text) { Heard.push_back(text); }
  std::vector<std::string> Heard;

  static constexpr auto kMessages = std::tuple{Message("Hear", &Listener::Hear)};
};

/// Notes what its manager tells it.
struct Probe : Component, IAdaptBase {
  // Keeps a reference to the log, so the log has to outlive the probe. Two probes can share one
  // log, which makes the order of calls across them visible.
  Probe(std::string name, std::vector<std::string>& log) : Name(std::move(name)), Log(log) {}
  // Logs first and runs Then afterwards, so whatever Then changes in the manager can affect only
  // the calls that follow this entry.
  void OnChange() override {
    Log.push_back(Name + " change");
    if (Then) Then();
  }
  void OnLandscape() override { Log.push_back(Name + " landscape"); }
  void OnPortrait() override { Log.push_back(Name + " portrait"); }

  std::string Name;
  std::vector<std::string>& Log;
  std::function<void()> Then;
};

class ScreenAdaptationTest : public testing::Test {
 protected:
  ScreenAdaptationTest() {
    Kit::Register("");
    ComponentRegistry::Current().Register<Listener>("Listener");
  }

  static Handle<SceneObject> Build(std::string_view node) { return Instantiate(LoadTemplate(node, "Node.json")); }

  // Includes the one frame in which the manager is expected to notice the new size and finish
  // telling its listeners.
  void Resize(int width, int height) {
    engine.Device().Resize(width, height);
    engine.Frame();
  }
  void ToPortrait() { Resize(720, 1280); }
  void ToLandscape() { Resize(1280, 720); }

  // Counts by the common type, so the managers of Kit and OtherKit add up.
  std::size_t ManagerCount() { return engine->FindComponents<AdaptManager>().size(); }

  test::TestEngine engine;
};

TEST_F(ScreenAdaptationTest, NotifiesInOrderOncePerTurnAndSkipsWhoLeavesMeanwhile) {
  std::vector<std::string> log;
  const auto object = SceneObject::Create();
  const auto a = object->AddComponent<Probe>("a", log);
  const auto b = object->AddComponent<Probe>("b", log);
  // a is offered twice, yet the log below names it once and ahead of b. A repeat neither adds
  // calls nor moves a to the end.
  for (const auto& probe : {a, b, a}) Kit::Manager::Instance()->Register(probe);
  Resize(1920, 1080);
  // std::exchange hands over the entries and leaves the log empty, so the next step is compared
  // with its own calls alone. Within one pass a probe gets both its calls before the next probe
  // gets its first.
  EXPECT_THAT(std::exchange(log, {}), ElementsAre("a change", "a landscape", "b change", "b landscape"));

  Resize(800, 800);
  ToPortrait();
  // The calls come in two groups instead of probe by probe, which shows two passes. The square 800
  // x 800 reports a change and names no orientation; 720 x 1280 then names portrait without
  // reporting the change again.
  EXPECT_THAT(std::exchange(log, {}), ElementsAre("a change", "b change", "a portrait", "b portrait"));

  // a takes b out in the middle of a pass, before b has had its turn. b must then hear nothing
  // more, while a still gets its own landscape call.
  a->Then = [&] { Kit::Manager::Instance()->Remove(b); };
  ToLandscape();
  EXPECT_THAT(log, ElementsAre("a change", "a landscape"));
}

TEST_F(ScreenAdaptationTest, EachAdapterSetsItsComponentAndResetCopiesItBack) {
  const auto node = Build(R"({
    "Camera": {}, "CanvasScaler": {}, "GridLayout": {}, "ScrollView": {}, "Rectangle": {},
    "CameraAdapt": {"PortraitConfig": {"orthographicSize": 9}},
    "CanvasAdapt": {"PortraitConfig": {"referenceResolution": [600, 900], "matchWidthOrHeight": 0.25}},
    "ScrollRectAdapt": {"PortraitConfig": {"vertical": false, "horizontal": true}},
    "GridLayoutGroupAdapt": {"PortraitConfig": {"padding": [1, 2, 3, 4], "cellSize": [5, 6], "spacing": [7, 8],
      "startCorner": "BottomRight", "startAxis": "Vertical", "childAlignment": "Center", "constraint": "Rows",
      "constraintCount": 9}},
    "RectTransformAdapt": {"PortraitConfig": {"isActive": false, "anchorMin": [0, 0.25], "anchorMax": [1, 0.75],
      "sizeDelta": [10, 20], "localPosition": [99, 99, 99], "anchoredPosition": [30, 40, 50],
      "localEulerAngles": [0, 0, 90], "localScale": [2, 3, 4], "pivot": [0, 1]}}})");
  const auto camera = node->GetComponent<render::Camera>();
  const auto scaler = node->GetComponent<ui::CanvasScaler>();
  const auto scroll = node->GetComponent<ui::ScrollView>();
  const auto grid = node->GetComponent<ui::GridLayout>();
  const auto rect = node->GetComponent<ui::Rectangle>();
  // Checked once after the turn to portrait and once after the turn back, so that both
  // orientations are held to the same numbers.
  const auto expectPortraitValues = [&] {
    EXPECT_EQ(camera->OrthographicSize(), 9);
    EXPECT_EQ(std::tuple(scaler->ReferenceResolution(), scaler->Match()), std::tuple(Vector2(600, 900), 0.25f));
    EXPECT_TRUE(scroll->ScrollsHorizontally() && !scroll->ScrollsVertically());
    EXPECT_EQ(std::tuple(grid->GetPadding(), grid->CellSize(), grid->Spacing(), grid->StartCorner(), grid->StartAxis(),
                         grid->ChildAlignment(), grid->Constraint(), grid->ConstraintCount()),
              std::tuple(ui::Padding{1, 2, 3, 4}, Vector2(5, 6), Vector2(7, 8), ui::GridCorner::BottomRight,
                         ui::GridAxis::Vertical, ui::Alignment::Center, ui::GridConstraint::Rows, 9));
    EXPECT_EQ(std::tuple(rect->AnchorMin(), rect->AnchorMax(), rect->ExtraSize(), rect->Pivot()),
              std::tuple(Vector2(0, 0.25), Vector2(1, 0.75), Vector2(10, 20), Vector2(0, 1)));
    // For a rectangle the anchored position decides: the 99s of localPosition leave no trace, and
    // of (30, 40, 50) only x and y are taken, so z is 0.
    EXPECT_EQ(node->GetTransform().AnchoredPosition(), Vector3(30, 40, 0));
    EXPECT_NEAR(node->GetTransform().LocalAngles().z, 90, 0.01);
    EXPECT_EQ(node->GetTransform().LocalScale(), Vector3(2, 3, 4));
    // The configuration says isActive false but does not set useIsActive, so the object must stay
    // active.
    EXPECT_TRUE(node->IsActive());
  };
  // Built in landscape, for which the adapter has no configuration, the camera keeps its own size
  // of 5.
  EXPECT_EQ(camera->OrthographicSize(), 5);
  ToPortrait();
  expectPortraitValues();

  // Landscape had no configurations; what is copied into the new ones must bring the same values back.
  node->GetComponent<CameraAdapt>()->Reset();
  node->GetComponent<CanvasAdapt>()->Reset();
  node->GetComponent<ScrollRectAdapt>()->Reset();
  node->GetComponent<GridLayoutGroupAdapt>()->Reset();
  node->GetComponent<RectTransformAdapt>()->Reset();
  // Changes the size from 9 to 1 after Reset has copied it, so a 9 after the turn must come from
  // the new landscape configuration.
  camera->SetOrthographicSize(1);
  ToLandscape();
  expectPortraitValues();
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());
}

TEST_F(ScreenAdaptationTest, AHiddenObjectComesBackAndAHeldOneStaysPut) {
  const auto root = Build(R"({"children": [
    {"name": "Held", "TransformAdapt": {"LandscapeConfig": {"isActive": false},
                                        "PortraitConfig": {"updateApply": true, "localPosition": [1, 2, 3]}}},
    {"name": "Free", "TransformAdapt": {"LandscapeConfig": {"localScale": [2, 2, 2]}}},
    {"name": "Panel", "Rectangle": {}, "RectTransformAdapt": {"LandscapeConfig": {"useIsActive": true, "isActive": false},
                                                              "PortraitConfig": {"useIsActive": true}}}]})");
  const auto held = root->Find("Held");
  const auto free = root->Find("Free");
  // TransformAdapt hides Held by isActive alone; the panel's RectTransformAdapt also needs
  // useIsActive, which its configuration sets.
  EXPECT_FALSE(held->IsActive() || root->Find("Panel")->IsActive());
  EXPECT_EQ(free->GetTransform().LocalScale(), Vector3(2));

  // Moves both objects to 7 in each orientation. Free has no updateApply, so it stays there both
  // times, although its landscape configuration was applied when it was built; Held must be pulled
  // back to (1, 2, 3) once portrait applies.
  for (const bool portrait : {false, true}) {
    if (portrait) ToPortrait();
    for (const auto& node : {held, free}) node->GetTransform().SetLocalPosition({7, 7, 7});
    engine.Frames(2);
    EXPECT_EQ(free->GetTransform().LocalPosition(), Vector3(7));
  }
  // Both objects were inactive when the turn came, so an adapter has to hear its manager even
  // while its own object is hidden. Neither portrait configuration mentions isActive, and that
  // counts as active.
  EXPECT_TRUE(held->IsActive() && root->Find("Panel")->IsActive());
  EXPECT_EQ(held->GetTransform().LocalPosition(), Vector3(1, 2, 3));

  // Portrait receives the present position of 7. The landscape configuration names only a scale,
  // yet applying it moves the object to 0: a position left out of the template is still written,
  // as zero. Applying portrait then brings the 7 back.
  free->GetComponent<TransformAdapt>()->Copy2PortraitConfig();
  free->GetComponent<AdaptBehaviour>()->ApplyLandscapeConfig();
  EXPECT_EQ(free->GetTransform().LocalPosition(), Vector3(0));
  free->GetComponent<AdaptBehaviour>()->ApplyPortraitConfig();
  EXPECT_EQ(free->GetTransform().LocalPosition(), Vector3(7));
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());
}

TEST_F(ScreenAdaptationTest, AnUnknownAnimatorParameterIsSkippedAndAMalformedOneEndsThePass) {
  // An entry reads type, name and value between bars. Int, BOOL and trigger show that the type's
  // letter case does not matter, and a trigger carries no value.
  const auto node = Build(R"({"Animator": {}, "Listener": {},
    "AnimatorAdapt": {"LandscapeConfig": {"animName": "Wide",
      "animParams": ["Int|count|-3", "VECTOR|way|1", "float|speed|0.5", "BOOL|open|TRUE", "trigger|turn"]}},
    "CallbackAdapt": {
      "LandscapeConfig": {"param": "wide", "changeCallback": {"calls": [{"target": ".", "message": "Hear"}]}},
      "PortraitConfig": {"param": "tall", "changeCallback": {"calls": [{"target": ".", "message": "Hear"}]}}}})");
  const auto animator = node->GetComponent<render::Animator>();
  EXPECT_EQ(std::tuple(animator->Integer("count"), animator->Float("speed"), animator->Bool("open"),
                       animator->TakeTrigger("turn"), animator->State()),
            std::tuple(-3, 0.5f, true, true, "Wide"));
  // The unknown type costs its own entry and one error. The float, bool and trigger after it were
  // still set, as was the state Wide.
  EXPECT_THAT(engine.Console().Errors(), ElementsAre("不支持的类型：vector"));

  // Four ways to be malformed: an int without a value, an int with a fraction, a bool given as 1,
  // and a trigger without a name.
  for (const std::string entry : {"int|count", "int|count|1.5", "bool|open|1", "trigger"}) {
    node->GetComponent<AnimatorAdapt>()->PortraitConfig = {{entry}, "Tall"};
    node->GetComponent<Listener>()->Heard.clear();
    engine.Console().Clear();
    ToPortrait();
    EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr(entry)));
    // The animator is still at Wide, so the bad entry stopped the adapter before it reached its
    // animName of Tall.
    EXPECT_EQ(animator->State(), "Wide");
    ToLandscape();
    // Heard was cleared before portrait and holds no "tall": the failure ended the pass before the
    // callback adapter had its turn. The turn back is a new pass and reaches it as usual.
    EXPECT_THAT(node->GetComponent<Listener>()->Heard, ElementsAre("wide"));
  }
}

TEST_F(ScreenAdaptationTest, TheManagerIsThereWheneverAnAdapterNeedsIt) {
  constexpr auto kCamera = R"({"Camera": {}, "CameraAdapt": {"LandscapeConfig": {"orthographicSize": 1},
                                                             "PortraitConfig": {"orthographicSize": 2}}})";
  const auto sizeOf = [](const auto& node) {
    // The template keyword is needed because the type of node depends on the lambda's own
    // parameter.
    return node->template GetComponent<render::Camera>()->OrthographicSize();
  };
  Handle<SceneObject> node;
  // Builds the object while the scene is being set up, the earliest moment at which an adapter can
  // ask for its manager.
  engine->Start("First", [&] { node = Build(kCamera); });
  EXPECT_EQ(sizeOf(node), 1);
  EXPECT_EQ(ManagerCount(), 1);

  // Loading a scene takes the manager away, and the count stays at 0 until the next Build. The
  // adapter built then has to bring one up, or the turn to portrait would not reach it.
  engine->LoadScene("Second");
  EXPECT_EQ(ManagerCount(), 0);
  node = Build(kCamera);
  ToPortrait();
  EXPECT_EQ(sizeOf(node), 2);

  // The object outlives its scene, whereas a manager goes with a scene, as seen above. A size of 1
  // after the next turn shows that the kept adapter still hears of it.
  node->KeepAcrossScenes();
  engine->LoadScene("Third");
  ToLandscape();
  EXPECT_EQ(sizeOf(node), 1);

  // Managers are kept apart by the kit's tag type, so OtherKit adds a second one rather than
  // sharing Kit's.
  OtherKit::Manager::SetUp();
  EXPECT_EQ(ManagerCount(), 2);
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());
}

}  // namespace
}  // namespace Orvalis::view_kit
