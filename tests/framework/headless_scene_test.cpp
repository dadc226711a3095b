/*
 * Runs a small scene without a display to check that component binding, messages, the state
 * machine, routines and the game clock work together. Waking the guard binds its fields, starts
 * its machine and subscribes it to a message; broadcasting that message switches it to a state
 * whose routines move a child and count hums. The test then freezes the clock, resumes it and
 * deactivates the guard.
 */
#include <gmock/gmock.h>

#include "orvalis/framework/core/component_binder.h"
#include "orvalis/framework/core/fsm.h"
#include "orvalis/framework/extensions/callable_extension.h"
#include "orvalis/framework/lerp_helper.h"
#include "orvalis/framework/messenger.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/platform/simulation/audio_source.h"
#include "tests/support/test_engine.h"

namespace brinnet {
namespace {

using namespace Orvalis;

/// A guard that its messages move from post to post, humming as it goes.
class Guard final : public Component {
 public:
  Handle<Transform> body;
  Handle<simulation::AudioSource> hum;
  int hums = 0;
  FSM<Guard> machine;

  static std::vector<BindMember<Guard>> kBindFields() {
    // Paths are relative to the guard's own object, so "Rig/Body" is a grandchild.
    return {Bind("Rig/Body", &Guard::body), Bind("Rig/Body/Voice", &Guard::hum)};
  }

  struct Waiting : FSM<Guard>::State {
    std::string name() const override { return "Waiting"; }
  };

  struct Walking : FSM<Guard>::State {
    std::shared_ptr<State> Enter(Guard& self) override {
      // Both routines run on the guard as host, so they end with it even when Exit is not called.
      self.StartRoutine(LerpHelper::LerpPositionVec3(self.body, {10, 0, 0}, 1));
      self.humming = HostActionExtension::InvokeRepeating(self, [&self] { ++self.hums; }, 0.1f, 0.1f);
      return nullptr;
    }
    void Exit(Guard& self) override { HostActionExtension::CancelInvoke(self, self.humming); }
    std::string name() const override { return "Walking"; }
  };

  RoutineHandle humming;

 private:
  void OnWake() override {
    ComponentBinder::BindComponents(*this, false);
    // The machine gets its first state before the listener is added, so a message always finds a
    // state to leave.
    machine.Run(*this, std::make_shared<Waiting>());
    Messenger<>::AddListener(MessageDef::MSG_EnablePlayerMove, {Handle(this), &Guard::Walk});
  }
  void Walk() { machine.ChangeState(*this, std::make_shared<Walking>()); }
};

TEST(HeadlessScene, MessagesDriveAStateWhoseRoutinesFollowTheGameClock) {
  test::TestEngine engine;
  const auto root = SceneObject::Create("Guard");
  const auto body = SceneObject::Create("Body", SceneObject::Create("Rig", root));
  SceneObject::Create("Voice", body)->AddComponent<simulation::AudioSource>();
  // The children have to exist by now, because adding the component wakes it and binds its fields
  // at once.
  const auto guard = root->AddComponent<Guard>();
  EXPECT_EQ(guard->body, Handle<Transform>(body->GetTransform()));
  EXPECT_TRUE(guard->hum);
  EXPECT_EQ(guard->machine.runningState()->name(), "Waiting");

  Messenger<>::Broadcast(MessageDef::MSG_EnablePlayerMove);
  EXPECT_EQ(guard->machine.runningState()->name(), "Walking");
  engine.Advance(TimeSpan::FromMilliseconds(500));
  const float halfway = body->GetTransform().Position().x;
  EXPECT_NEAR(halfway, 5, 0.3f);
  // Half a second holds hums at 0.1, 0.2, 0.3 and 0.4; the one due at 0.5 may fall just past the
  // last frame.
  EXPECT_GE(guard->hums, 4);

  GameTime::Current().SetScale(0);
  engine.Frame();  // Writes what the last scaled frame brought.
  const float frozen = body->GetTransform().Position().x;
  const int hums = guard->hums;
  engine.Frames(20);
  EXPECT_EQ(body->GetTransform().Position().x, frozen);
  EXPECT_EQ(guard->hums, hums);

  GameTime::Current().SetScale(1);
  // Resuming for a few frames first proves that the lerp was only paused, so its later halt comes
  // from the deactivation.
  engine.Frames(5);
  root->SetActive(false);
  const float stopped = body->GetTransform().Position().x;
  engine.Frames(40);
  EXPECT_GT(stopped, frozen);
  EXPECT_LT(stopped, 10) << "the host's end stopped the lerp";
  EXPECT_EQ(body->GetTransform().Position().x, stopped);
  // No state change happened, so it was the host's deactivation and not Exit that ended the
  // humming.
  EXPECT_FALSE(guard->humming.IsRunning());
}

}  // namespace
}  // namespace brinnet
