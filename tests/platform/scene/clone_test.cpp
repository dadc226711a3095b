#include "orvalis/platform/assets/loading/instantiate_async.h"
#include "orvalis/platform/scene/transform.h"
#include "tests/platform/scene/scene_fixture.h"

namespace Orvalis::test {
namespace {

using Cloning = SceneFixture;
using testing::ElementsAre;

struct Receiver {
  virtual ~Receiver() = default;
};

struct Lamp : Component, Receiver {
  int Watts = 0;
  static constexpr auto kFields = std::tuple{json::Field("watts", &Lamp::Watts)};
};

struct Wire {
  Handle<Receiver> To;
  static constexpr auto kFields = std::tuple{json::Field("to", &Wire::To)};
};

struct Panel : Component {
  void OnWake() override {
    if (Main) AtWake = Main->Object().Path() + " " + std::to_string(Main->Watts);
  }

  Handle<Lamp> Main;
  std::vector<Handle<SceneObject>> Nodes;
  std::optional<Wire> Spare;
  std::map<std::string, std::vector<Wire>> Circuits;
  Handle<Transform> Pivot;
  std::string AtWake;
  int Unlisted = 0;

  static constexpr auto kFields = std::tuple{
      json::Field("main", &Panel::Main), json::Field("nodes", &Panel::Nodes), json::Field("spare", &Panel::Spare),
      json::Field("circuits", &Panel::Circuits), json::Field("pivot", &Panel::Pivot)};
};

TEST_F(Cloning, InnerReferencesPointIntoTheCloneBeforeAnythingWakes) {
  const auto outside = SceneObject::Create("room");
  const auto panel = SceneObject::Create("panel")->AddComponent<Panel>();
  const auto child = SceneObject::Create("lamps", panel->Object());
  child->SetActive(false);
  child->GetTransform().SetLocalPosition({1, 2, 3});
  child->AddComponent<Lamp>()->SetEnabled(false);
  const auto lamp = child->AddComponent<Lamp>();
  lamp->Watts = 60;
  panel->Main = lamp;
  panel->Nodes = {child, outside, {}};
  panel->Spare = Wire{lamp};
  panel->Circuits["left"] = {Wire{lamp}};
  panel->Pivot = child->GetTransform();
  panel->Unlisted = 7;

  const auto copy = Instantiate(panel, outside, [](SceneObject& clone) { clone.SetName("copy"); });
  const auto copiedChild = outside->Find("copy/lamps");
  const auto lamps = copiedChild->GetComponents<Lamp>();
  EXPECT_EQ(copy->AtWake, "room/copy/lamps 60");
  EXPECT_EQ(copy->Main, lamps.at(1));
  EXPECT_THAT(copy->Nodes, ElementsAre(copiedChild, outside, nullptr));
  EXPECT_EQ(copy->Spare->To, lamps[1]);
  EXPECT_EQ(copy->Circuits["left"].at(0).To, lamps[1]);
  EXPECT_EQ(copy->Pivot.Get(), &copiedChild->GetTransform());
  EXPECT_EQ(copy->Pivot->LocalPosition(), Vector3(1, 2, 3));
  EXPECT_FALSE(copiedChild->IsActive() || lamps[0]->IsEnabled());
  EXPECT_EQ(copy->Unlisted, 0);
  EXPECT_EQ(panel->Main, lamp);
  EXPECT_EQ(Instantiate(lamp)->Watts, 60) << "the counterpart, not the first of its class";
}

TEST_F(Cloning, ATreeCanBeClonedIntoItself) {
  const auto root = SceneObject::Create("root");
  const auto clone = Instantiate(root, SceneObject::Create("child", root));
  EXPECT_EQ(clone->Path(), "root/child/root");
  EXPECT_EQ(clone->Find("child")->ChildCount(), 0);
}

TEST_F(Cloning, AFailureLeavesNoHalfMadeClone) {
  const auto parent = SceneObject::Create();
  EXPECT_THROW(Instantiate(Handle<Panel>(), parent), MissingObjectError);
  EXPECT_THROW(Instantiate(Probed("needs arguments"), parent), InvalidOperationError);
  EXPECT_THROW(Instantiate(SceneObject::Create(), parent, [](SceneObject&) { throw Error(); }), Error);
  EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(Cloning, AClonePlacedInTheWorldStandsWhereItIsTold) {
  const auto source = SceneObject::Create("source");
  source->GetTransform().SetLocalPosition({1, 0, 0});
  source->GetTransform().SetLocalScale(Vector3(3));
  const auto parent = SceneObject::Create("parent");
  parent->GetTransform().SetLocalPosition({0, 5, 0});
  parent->GetTransform().SetLocalScale(Vector3(0.5f));

  const auto posed = Instantiate(source, {2, 2, 2}, RotationFromAngles({0, 0, 90}), parent);
  EXPECT_EQ(posed->GetTransform().Position(), Vector3(2));
  EXPECT_EQ(posed->GetTransform().LocalScale(), Vector3(3)) << "only the position and rotation are given";
  const auto kept = Instantiate(source, parent, Keep::WorldPose);
  EXPECT_EQ(kept->GetTransform().Position(), Vector3(1, 0, 0));
  EXPECT_EQ(kept->GetTransform().WorldScale(), Vector3(3));
  EXPECT_EQ(Instantiate(source, parent, Keep::LocalPose)->GetTransform().Position(), Vector3(0.5f, 5, 0));
}

TEST_F(Cloning, AnAsynchronousCloneEndsInTheNextFrameOrInsideAWait) {
  const auto source = SceneObject::Create("source");
  const auto later = assets::InstantiateAsync(source, 2, {}, assets::Pose{{0, 1, 0}});
  EXPECT_FALSE(later.IsDone());
  engine.Frame();
  ASSERT_EQ(later.Result().size(), 2u);
  EXPECT_EQ(later.Result()[1]->GetTransform().Position(), Vector3(0, 1, 0));

  const auto now = assets::InstantiateAsync(source);
  EXPECT_EQ(now.Wait().size(), 1u);
  const auto gone = assets::InstantiateAsync(source);
  source->Destroy();
  gone.Wait();
  EXPECT_EQ(gone.Status(), assets::LoadStatus::Failed);
  EXPECT_EQ(assets::InstantiateAsync({}, -1).Wait().size(), 0u);
}

}  // namespace
}  // namespace Orvalis::test
