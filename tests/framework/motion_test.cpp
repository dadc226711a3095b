/*
 * Checks the helpers that move things over time: cached waits, lerps as routines and as single
 * steps, waits by time or frames, clip lengths and dragging in the user interface. Lerp tests run
 * one frame first, so that the clock has a frame length to step by, and use frames of 1/32 second,
 * of which a duration of 0.125 holds exactly four. Routines run on a host component and end with
 * it. The drag test calls the pointer handlers directly.
 */
#include <gmock/gmock.h>

#include "orvalis/framework/animtor_ext.h"
#include "orvalis/framework/drag_me.h"
#include "orvalis/framework/lerp_helper.h"
#include "orvalis/framework/wait_for.h"
#include "orvalis/framework/yield_helper.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "tests/support/test_engine.h"

namespace brinnet {
namespace {

using namespace Orvalis;
using testing::ElementsAre;

// A length that float seconds hold exactly, so that durations end on whole frames.
constexpr TimeSpan kFrame = TimeSpan::FromTicks(312'500);

struct Host : Component {};

class Motion : public testing::Test {
 protected:
  Handle<Host> MakeHost(std::string name = "Host") {
    return SceneObject::Create(std::move(name))->AddComponent<Host>();
  }

  test::TestEngine engine;
};

TEST_F(Motion, WaitsOfOneLengthAreOneObject) {
  // The addresses are compared, since the waits are meant to be shared and not made anew on each
  // call.
  EXPECT_EQ(&WaitFor::Seconds(0.5f), &WaitFor::Seconds(0.5f));
  EXPECT_NE(&WaitFor::Seconds(0.25f), &WaitFor::Seconds(0.5f));
  EXPECT_EQ(WaitFor::Seconds(0.25f).Length, TimeSpan::FromSeconds(0.25));
  EXPECT_EQ(&WaitFor::FixedStep(), &WaitFor::FixedStep());
  EXPECT_EQ(&WaitFor::EndOfFrame(), &WaitFor::EndOfFrame());
  EXPECT_EQ(&YieldHelper::WaitForEndOfFrame(), &YieldHelper::WaitForEndOfFrame());
}

TEST_F(Motion, ARoutineWritesItsStartAtOnceAndItsEndExactlyLast) {
  engine.Frame(kFrame);
  std::vector<float> values;
  MakeHost()->StartRoutine(LerpHelper::LerpValue(2, 3, 0.125f, [&](float value) { values.push_back(value); }));
  EXPECT_THAT(values, ElementsAre(2));
  // Six frames are more than the four needed, which shows that nothing is written after the end.
  for (int frame = 0; frame < 6; ++frame) engine.Frame(kFrame);
  EXPECT_THAT(values, ElementsAre(2, 2.25f, 2.5f, 2.75f, 3));

  values.clear();
  MakeHost()->StartRoutine(LerpHelper::LerpValue(2, 3, 0, [&](float value) { values.push_back(value); }));
  // Without a duration the start is skipped and only the end is written.
  EXPECT_THAT(values, ElementsAre(3));
}

TEST_F(Motion, AStepBlendsFromWhatIsThereAndNeverWritesTheEnd) {
  engine.Frame(kFrame);
  const auto transform = Handle<Transform>(SceneObject::Create("Moved")->GetTransform());
  transform->SetPosition({0, 0, 5});
  float elapsed = 0;
  std::vector<float> xs;
  for (int step = 0; step < 6; ++step) {
    // Each call advances the elapsed time by the last frame's length, though no frame runs in
    // between.
    LerpHelper::LerpPositionVec2(transform, {30, 30}, 0.125f, elapsed);
    EXPECT_EQ(transform->Position().z, 0) << "in the plane from the first write on";
    xs.push_back(transform->Position().x);
  }
  // The blend starts from the current position with a growing share: 0, then 0 + 30 * 0.25 = 7.5,
  // then 7.5 + 22.5 * 0.5 = 18.75, then 18.75 + 11.25 * 0.75 = 27.1875. After that the time is
  // used up and nothing more is written, so 30 is not reached.
  EXPECT_THAT(xs, ElementsAre(0, 7.5f, 18.75f, 27.1875f, 27.1875f, 27.1875f));

  float value = -1;
  elapsed = 0.0625f;
  LerpHelper::LerpValue(0, 10, 0.125f, elapsed, value);
  // This form blends between the two values given, so the -1 is ignored: half of 0.125 has passed,
  // which gives 5. Only then does the elapsed time grow by 1/32.
  EXPECT_EQ(value, 5);
  EXPECT_EQ(elapsed, 0.09375f);
}

TEST_F(Motion, EveryKindReachesItsEnd) {
  engine.Frame(kFrame);
  const auto host = MakeHost();
  const auto object = SceneObject::Create("Target");
  const auto sprite = object->AddComponent<render::SpriteRenderer>();
  const auto audio = object->AddComponent<simulation::AudioSource>();
  const auto group = object->AddComponent<ui::CanvasGroup>();
  const auto material = std::make_shared<render::Material>();
  const Handle<Transform> transform = object->GetTransform();
  // A scale other than 1 shows that LerpScale multiplies the scale it finds.
  transform->SetLocalScale(Vector3(2));
  const Quaternion turned = RotationFromAngles({0, 90, 0});
  std::vector<float> told;

  host->StartRoutine(LerpHelper::LerpSpriteColor(sprite, {1, 0, 0, 0}, 0.125f));
  host->StartRoutine(LerpHelper::LerpMaterialColor(material, {0, 1, 0, 1}, 0.125f));
  host->StartRoutine(LerpHelper::LerpPositionVec3(transform, {1, 2, 3}, 0.125f));
  host->StartRoutine(LerpHelper::LerpRotation(transform, turned, 0.125f));
  // The callback gets the final factor, and only when the lerp has ended.
  host->StartRoutine(LerpHelper::LerpScale(transform, 3, 0.125f, 1, [&](float end) { told.push_back(end); }));
  host->StartRoutine(LerpHelper::LerpAudio(audio, 0.25f, 0.125f));
  host->StartRoutine(LerpHelper::LerpCanvasAlpha(group, 0.5f, 0.125f));
  EXPECT_THAT(told, testing::IsEmpty());
  for (int frame = 0; frame < 3; ++frame) engine.Frame(kFrame);
  // The volume starts at 1 and has 0.75 to lose, so after three of four frames it is 1 - 0.75 *
  // 0.75 = 0.4375.
  EXPECT_EQ(audio->Volume(), 1 - 0.75f * 0.75f) << "three quarters of the way, one frame before the end";
  engine.Frame(kFrame);

  EXPECT_EQ(sprite->GetColor(), ui::Color(1, 0, 0, 0));
  EXPECT_EQ(material->GetColor(), ui::Color(0, 1, 0, 1));
  EXPECT_EQ(transform->Position(), Vector3(1, 2, 3));
  EXPECT_LT(glm::length(transform->Rotation() - turned), 1e-6f);
  // The starting scale of 2 times the factor 3.
  EXPECT_EQ(transform->LocalScale(), Vector3(6));
  EXPECT_THAT(told, ElementsAre(3));
  EXPECT_EQ(audio->Volume(), 0.25f);
  EXPECT_EQ(group->Alpha(), 0.5f);

  float elapsed = 0, modifier = 1;
  // The factor goes 1, then 1 + 1 * 0.25 = 1.25, then 1.25 + 0.75 * 0.5 = 1.625. Each is applied
  // to the scale that the call before has left, so they pile up.
  for (int call = 0; call < 3; ++call) LerpHelper::LerpScale(transform, 2, 0.125f, elapsed, modifier);
  EXPECT_EQ(modifier, 1.625f);
  EXPECT_EQ(transform->LocalScale(), Vector3(6 * 1.25f * 1.625f)) << "each call multiplies again";
}

TEST_F(Motion, ATimeScaleOfZeroHoldsOnlyScaledWaitsAndTheHostsEndStopsAll) {
  const auto host = MakeHost();
  std::vector<std::string> ended;
  // What the coroutine needs comes in as parameters, which are copied into its frame; captures
  // would stay behind in the lambda object.
  const auto waitFor = [](std::vector<std::string>* ended, std::string name, Routine wait) -> Routine {
    co_await std::move(wait);
    ended->push_back(name);
  };
  GameTime::Current().SetScale(0);
  host->StartRoutine(waitFor(&ended, "real", YieldHelper::WaitForSeconds(0.05f, true)));
  host->StartRoutine(waitFor(&ended, "scaled", YieldHelper::WaitForSeconds(0.05f, false)));
  host->StartRoutine(waitFor(&ended, "frames", YieldHelper::WaitForFrame(2)));
  // Waiting for no frames ends at once, within StartRoutine.
  host->StartRoutine(waitFor(&ended, "none", YieldHelper::WaitForFrame(0)));
  EXPECT_THAT(ended, ElementsAre("none"));
  engine.Frames(5);
  // With the scale at zero, game time stands still, so the scaled wait cannot end while frames and
  // real time go on.
  EXPECT_THAT(ended, ElementsAre("none", "frames", "real"));

  GameTime::Current().SetScale(1);
  host->Object().SetActive(false);
  // Five frames were enough for the real wait of the same length, so the scaled one would end here
  // if its host were still active.
  engine.Frames(5);
  EXPECT_THAT(ended, ElementsAre("none", "frames", "real"));
}

TEST_F(Motion, AClipLengthIsTheFirstOfItsName) {
  const auto animator = SceneObject::Create("Animated")->AddComponent<render::Animator>();
  // An animator without a controller gives 0 instead of failing, and so does an empty handle
  // below.
  EXPECT_EQ(AnimtorExt::GetClipLength(animator, "Run"), 0);
  animator->SetController(std::make_shared<render::AnimatorController>(
      render::AnimatorController{{{"Walk", 1.5f}, {"Run", 0.8f}, {"Run", 2}}}));
  // Two clips share the name, and the first one's 0.8 wins over the later 2. The match is
  // case-sensitive.
  EXPECT_EQ(AnimtorExt::GetClipLength(animator, "Run"), 0.8f);
  EXPECT_EQ(AnimtorExt::GetClipLength(animator, "run"), 0);
  EXPECT_EQ(AnimtorExt::GetClipLength(animator, ""), 0);
  EXPECT_EQ(AnimtorExt::GetClipLength({}, "Run"), 0);
}

// Records the calls that the drag component passes on.
struct DragListener : Component, IDragMe {
  void OnPointerDown(const ui::PointerEvent&) override { heard += "down "; }
  void OnDrag(const ui::PointerEvent&) override { heard += "drag "; }
  void OnPointerUp(const ui::PointerEvent&) override { heard += "up "; }
  std::string heard;
};

TEST_F(Motion, ADraggedElementFollowsThePointerOnThePlaneItIsOver) {
  const auto canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<ui::Rectangle>();
  canvas->AddComponent<ui::Canvas>();
  const auto board = SceneObject::Create("Board", canvas);
  board->AddComponent<ui::Rectangle>()->SetExtraSize({400, 400});
  // The board needs something that takes hits without drawing, or the pointer would find nothing
  // there.
  board->AddComponent<Empty4Raycast>();
  const auto piece = SceneObject::Create("Piece", canvas);
  piece->AddComponent<ui::Rectangle>();
  const auto drag = piece->AddComponent<DragMe>();
  const auto listener = piece->AddComponent<DragListener>();
  drag->SetListener(Handle<IDragMe>(listener));
  engine.Frame();
  EXPECT_EQ(ui::HitTest({700, 400}), board) << "it draws nothing and still takes hits";
  EXPECT_TRUE(board->GetComponent<Empty4Raycast>()->UpdateMesh().Vertices.empty());

  const Vector3 start = piece->GetTransform().Position();
  drag->OnPointerDown({.Position = {700, 400}});
  // Until a hovered object has supplied a plane, a drag does not move the element, though the
  // listener still hears of it.
  drag->OnDrag({.Position = {700, 400}});
  EXPECT_EQ(piece->GetTransform().Position(), start) << "no plane yet";
  drag->OnDrag({.Position = {700, 400}, .Hovered = board});
  EXPECT_EQ(piece->GetTransform().Position(), Vector3(700, 400, 0));
  // Nothing is hovered this time, so the plane taken from the board before is used again.
  drag->OnDrag({.Position = {650, 380}});
  EXPECT_EQ(piece->GetTransform().Position(), Vector3(650, 380, 0)) << "the plane is kept";

  // On a turned and tilted plane the element lies in that plane, under the pointer, and turns with it.
  const Quaternion tilted = RotationFromAngles({0, 60, 30});
  board->GetTransform().SetRotation(tilted);
  drag->OnDrag({.Position = {700, 420}, .Hovered = board});
  const Vector3 onPlane = piece->GetTransform().Position();
  EXPECT_NEAR(onPlane.x, 700, 1e-2f);
  EXPECT_NEAR(onPlane.y, 420, 1e-2f);
  EXPECT_GT(std::abs(onPlane.z), 1) << "the point is on the tilted plane, not on the screen's";
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(std::abs(glm::dot(piece->GetTransform().Rotation(), tilted)), 1, 1e-5f);

  // Seen edge-on the plane gives no point, and the element stays.
  board->GetTransform().SetRotation(RotationFromAngles({0, 90, 0}));
  // Turned by 90 degrees about y, the plane runs along the line of sight, which therefore does not
  // cross it at a single point.
  drag->OnDrag({.Position = {100, 100}, .Hovered = board});
  EXPECT_EQ(piece->GetTransform().Position(), onPlane);
  drag->OnPointerUp({});
  // All five drags are passed on, including the two that left the element in place.
  EXPECT_EQ(listener->heard, "down drag drag drag drag drag up ");
}

}  // namespace
}  // namespace brinnet
