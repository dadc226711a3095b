/*
 * Drives the grass influence system through whole engine frames and reads back what it hands to a
 * material. The fixture gives the system a live material, and the tests place pushers, run frames
 * and compare the uploaded vectors and count with the system's own influence table. Uploaded
 * forces lag that table by one frame, which is why some checks run two frames first.
 */
#include <gmock/gmock.h>

#include "orvalis/framework/render/interactive_grass.h"
#include "tests/support/test_engine.h"

namespace brinnet {
namespace {

using namespace Orvalis;
using testing::ElementsAre;

constexpr TimeSpan kEighth = TimeSpan::FromMilliseconds(125);

class Grass : public testing::Test {
 protected:
  Grass() {
    // The expired second entry must be skipped without disturbing the upload to the live one.
    grass->m_materials = std::vector<std::weak_ptr<render::Material>>{material, std::weak_ptr<render::Material>()};
  }

  Handle<Transform> Place(Vector3 position) {
    Transform& transform = SceneObject::Create("Pusher")->GetTransform();
    transform.SetPosition(position);
    return transform;
  }

  std::span<const Vector4> Uploaded() const {
    return material->VectorArray(render::PropertyIdOf("_InteractivePositions"));
  }
  int Count() const { return material->Int(render::PropertyIdOf("_InteractiveCount")); }

  // Declared first, so the engine is built before the system instance is fetched.
  test::TestEngine engine;
  Handle<InteractiveGrass2DSystem> grass = InteractiveGrass2DSystem::Instance();
  std::shared_ptr<render::Material> material = std::make_shared<render::Material>();
};

TEST_F(Grass, AOneOffPushFadesAndIsDroppedTheFrameAfterItReachesZero) {
  // The force starts at 1 and loses 2 per second, which is 0.25 in each 125 ms frame.
  grass->SetOneOffInfluencer(Place({1, 2, 3}), 4, 1, 2);
  std::vector<float> forces;
  std::vector<int> counts;
  for (int frame = 0; frame < 6; ++frame) {
    engine.Frame(kEighth);
    counts.push_back(Count());
    forces.push_back(Uploaded()[0].w);
  }
  EXPECT_THAT(counts, ElementsAre(1, 1, 1, 1, 1, 0));
  EXPECT_THAT(forces, ElementsAre(0, 0.75f, 0.5f, 0.25f, 0, 0)) << "each frame shows the one before";
  // The old vector stays in the array, so only the count tells that it is gone. Its z is the 4
  // passed in, not the position's 3.
  EXPECT_EQ(Uploaded()[0], Vector4(1, 2, 4, 0));
  EXPECT_TRUE(grass->Influences().empty());
}

TEST_F(Grass, AMovePushComesBackWhenItsObjectMovesFarEnough) {
  const auto pusher = Place({0, 0, 0});
  grass->SetMoveInfluencer(pusher, 1, 1, 8);
  engine.Frame(kEighth);
  EXPECT_EQ(grass->Influences().at(pusher.Id()).force, 0);
  for (const auto& [step, pushes] : {std::pair(0.000001f, false), std::pair(0.001f, true), std::pair(0.01f, true)}) {
    engine.Frame(kEighth);
    pusher->SetPosition(pusher->Position() + Vector3(step, 0, 0));
    // A frame of no length notices the movement without fading the new push.
    engine.Frame(TimeSpan());
    EXPECT_EQ(grass->Influences().at(pusher.Id()).force, pushes ? 1 : 0) << step;
  }
  grass->SetMoveInfluencer(pusher, 1, 5, 0);
  EXPECT_EQ(grass->Influences().at(pusher.Id()).force, 5);
  pusher->Object().Destroy();
  engine.Frames(2);
  EXPECT_EQ(grass->Influences().size(), 1u) << "stays until it is removed";
  grass->RemoveInfluencer(pusher);
  engine.Frames(2);
  EXPECT_EQ(Count(), 0);
}

TEST_F(Grass, AtMost150ReachTheShader) {
  for (int i = 0; i < 200; ++i) grass->SetMoveInfluencer(Place({float(i), 0, 0}), 1, 1, 0);
  engine.Frames(2);
  EXPECT_EQ(Count(), 150);
  ASSERT_EQ(Uploaded().size(), 150u);
  // With x equal to the loop index, 149 here shows that the first 150 are the ones kept.
  EXPECT_EQ(Uploaded()[149].x, 149);
}

}  // namespace
}  // namespace brinnet
