#include "orvalis/platform/scene/transform.h"

#include <glm/gtc/quaternion.hpp>

#include "tests/platform/scene/scene_fixture.h"

namespace Orvalis::test {
namespace {

using Transforms = SceneFixture;

testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
  const Vector3 off = actual - expected;
  if (std::hypot(off.x, off.y, off.z) < 1e-3f) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "it is (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

Handle<SceneObject> Posed(Vector3 position, Vector3 angles, Vector3 scale, const Handle<SceneObject>& parent = {}) {
  const auto object = SceneObject::Create({}, parent);
  object->GetTransform().SetLocalPosition(position);
  object->GetTransform().SetLocalAngles(angles);
  object->GetTransform().SetLocalScale(scale);
  return object;
}

TEST_F(Transforms, WorldPoseFollowsRotatedAndScaledParents) {
  const auto parent = Posed({10, 0, 0}, {0, 0, 90}, {2, 3, 1});
  Transform& child = Posed({1, 1, 0}, {0, 0, 90}, {5, 1, 1}, parent)->GetTransform();
  EXPECT_TRUE(Near(child.Position(), {7, 2, 0}));
  EXPECT_TRUE(Near(AnglesOf(child.Rotation()), {0, 0, 180}));
  EXPECT_TRUE(Near(child.WorldScale(), {15, 2, 1}));
  EXPECT_TRUE(Near(child.ToWorld({1, 1, 0}), {-8, 0, 0}));
  EXPECT_TRUE(Near(child.ToLocal({-8, 0, 0}), {1, 1, 0}));

  child.SetPosition({10, 4, 5});
  child.SetRotation(RotationFromAngles({30, 0, 0}));
  EXPECT_TRUE(Near(child.LocalPosition(), {2, 0, 5}));
  EXPECT_TRUE(Near(AnglesOf(child.Rotation()), {30, 0, 0}));

  parent->GetTransform().SetLocalScale({0, 1, 1});
  child.SetPosition({9, 4, 0});
  EXPECT_TRUE(Near(child.LocalPosition(), {0, 1, 0})) << "a flattened parent must not give NaN";
}

TEST_F(Transforms, ANewParentKeepsEitherPose) {
  const auto parent = Posed({10, 0, 0}, {0, 0, 90}, {2, 4, 1});
  const auto moved = Posed({6, 2, 0}, {0, 0, 0}, {8, 8, 1});
  moved->SetParent(parent, Keep::WorldPose);
  const Transform& transform = moved->GetTransform();
  EXPECT_TRUE(Near(transform.LocalPosition(), {1, 1, 0}));
  EXPECT_TRUE(Near(transform.LocalAngles(), {0, 0, 270}));
  EXPECT_TRUE(Near(transform.LocalScale(), {2, 4, 1}));

  moved->SetParent({}, Keep::LocalPose);
  EXPECT_TRUE(Near(transform.Position(), {1, 1, 0}));
}

TEST(Angles, TurnAboutZThenXThenYAndCanBeReadBack) {
  const auto turnX = [](Vector3 angles) { return RotationFromAngles(angles) * Vector3(1, 0, 0); };
  EXPECT_TRUE(Near(turnX({90, 0, 90}), {0, 0, 1}));
  EXPECT_TRUE(Near(turnX({90, 90, 90}), {1, 0, 0}));
  const std::pair<Vector3, Vector3> cases[] = {
      {{10, 200, 30}, {10, 200, 30}}, {{-20, -90, -45}, {340, 270, 315}}, {{90, 50, 20}, {90, 30, 0}}};
  for (const auto& [given, read] : cases) EXPECT_TRUE(Near(AnglesOf(RotationFromAngles(given)), read));
}

TEST(Angles, ABlendOfRotationsTakesTheShortWayAndStaysWithinItsEnds) {
  const Quaternion from = RotationFromAngles({0, 10, 0});
  const Quaternion to = -RotationFromAngles({0, 350, 0});  // The same turn, written the long way round.
  EXPECT_TRUE(Near(AnglesOf(LerpRotation(from, to, 0.5f)), {0, 0, 0}));
  EXPECT_TRUE(Near(AnglesOf(LerpRotation(from, to, 2)), {0, 350, 0}));
  EXPECT_TRUE(Near(AnglesOf(LerpRotation(from, to, -1)), {0, 10, 0}));
  EXPECT_NEAR(glm::length(LerpRotation(from, RotationFromAngles({0, 100, 0}), 0.3f)), 1, 1e-6f);
}

struct Pin : Component, Anchor {
  Vector2 AnchorPoint() const override { return Point; }

  Vector2 Point{};
  static constexpr auto kFields = std::tuple{json::Field("point", &Pin::Point)};
};

TEST_F(Transforms, AnAnchoredObjectMovesWithItsAnchorAlsoAsADormantTreeOrAClone) {
  const auto pin = SceneObject::CreateDormant("template")->AddComponent<Pin>();
  pin->Point = {100, 50};
  pin->GetTransform().SetLocalPosition({110, 50, 1});
  EXPECT_TRUE(Near(pin->GetTransform().AnchoredPosition(), {10, 0, 1}));
  EXPECT_THROW(pin->Object().AddComponent<Pin>(), InvalidOperationError);

  const auto clone = Instantiate(pin);
  Transform& transform = clone->GetTransform();
  clone->Point.x = 200;
  EXPECT_TRUE(Near(transform.Position(), {210, 50, 1}));
  clone->Destroy();
  engine.Frame();
  EXPECT_TRUE(Near(transform.Position(), {10, 0, 1}));
}

}  // namespace
}  // namespace Orvalis::test
