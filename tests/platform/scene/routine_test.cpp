/*
 * Exercises coroutines and delayed calls that belong to a component or to the engine: when they
 * resume, which clock they follow, and what ends them. Lines are logged as routines advance, and a
 * scope guard logs when a routine is torn down, so the tests can tell a stopped routine from one
 * that is merely waiting.
 */
#include "orvalis/base/scope_exit.h"
#include "tests/platform/scene/scene_fixture.h"

namespace Orvalis::test {
namespace {

struct Host : Component {};

class Routines : public SceneFixture {
 protected:
  // Parameters are taken by value because they must live in the coroutine frame across the wait.
  Routine Note(Wait wait, std::string line) {
    co_await wait;
    log.push_back(line);
  }

  Routine Ticking(std::string name) {
    // Runs when the routine's frame is destroyed, which is the only way out of the endless loop.
    // The reference to name holds, as parameters outlive the locals of a coroutine.
    const ScopeExit cleanUp([&] { log.push_back(name + " unwound"); });
    for (;;) co_await Note(Wait::NextFrame(), name);
  }

  Handle<Host> host = SceneObject::Create("host")->AddComponent<Host>();
};

TEST_F(Routines, RunToTheirFirstWaitAtOnceAndNeverTwiceInAFrame) {
  // Gets everything as parameters, which are copied into the coroutine frame; captures would stay
  // behind in the lambda object.
  const auto counting = [](Lines* lines, Wait wait, std::string name) -> Routine {
    for (int i = 0; i < 3; ++i) {
      lines->push_back(name + std::to_string(i));
      co_await wait;
    }
  };
  RoutineHandle handle;
  EngineEvents::Current().FrameBegan += [&] {
    // Starts the routines in the first frame only; later frames just resume them.
    if (GameTime::Current().FrameCount() > 1) return;
    handle = host->StartRoutine(counting(&log, Wait::Seconds(0), "s"));
    host->StartRoutine(counting(&log, Wait::EndOfFrame(), "e"));
  };
  // "e" logs e0 at once and e1 at the end of the same frame, but its next wait holds until the
  // second frame ends. "s" waits zero seconds and still resumes no sooner than the next frame.
  // After s2 it has one wait left, so it ends in the fourth frame.
  for (const char* expected : {"s0 e0 e1", "s1 e2", "s2"}) {
    engine.Frame();
    EXPECT_EQ(TakeLog(), expected);
    EXPECT_TRUE(handle.IsRunning());
  }
  engine.Frame();
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, TimeScaleZeroFreezesOnlyTheGameClock) {
  host->StartRoutine(Note(Wait::Seconds(1), "scaled"));
  host->StartRoutine(Note(Wait::RealSeconds(1), "real"));
  host->CallLater(1s, [&] { log.push_back("call"); });
  const auto doomed = SceneObject::Create();
  doomed->DestroyAfter(1s);
  engine.Advance(500ms);
  GameTime::Current().SetScale(0);
  // Real time stands at 999 ms, just short of the second, while the game clock is frozen at 500
  // ms.
  engine.Advance(499ms);
  EXPECT_EQ(TakeLog(), "");
  engine.Advance(5s);
  EXPECT_EQ(TakeLog(), "real");

  GameTime::Current().SetScale(2);
  // At double speed the missing 500 ms of game time take 250 ms: 249 ms give 498, and one more
  // completes the second.
  engine.Advance(249ms);
  EXPECT_TRUE(log.empty() && doomed);
  engine.Advance(1ms);
  EXPECT_EQ(TakeLog(), "scaled call");
  EXPECT_FALSE(doomed);
}

TEST_F(Routines, EndWithTheirHostButNotWhenItIsMerelyDisabled) {
  // Five ways to end a routine. The last one hides the parent and shows it again, which must not
  // revive what the hiding ended.
  const std::function<void(Host&, RoutineHandle)> endings[] = {
      [](Host&, RoutineHandle handle) { handle.Stop(); },
      [](Host& self, RoutineHandle) { self.StopRoutines(); },
      [](Host& self, RoutineHandle) { self.Destroy(); },
      [](Host& self, RoutineHandle) { self.Object().Parent()->Destroy(); },
      [](Host& self, RoutineHandle) {
        self.Object().Parent()->SetActive(false);
        self.Object().Parent()->SetActive(true);
      },
  };
  const RoutineHandle bystander = host->StartRoutine(Note(Wait::Seconds(100), "bystander"));
  for (const auto& end : endings) {
    const auto other = SceneObject::Create("child", SceneObject::Create())->AddComponent<Host>();
    const RoutineHandle handle = other->StartRoutine(Ticking("tick"));
    // Disabling the component does not stop its routine: the following frame still logs the first
    // "tick".
    other->SetEnabled(false);
    engine.Frame();
    end(*other, handle);
    EXPECT_FALSE(handle.IsRunning());
    engine.Frame();
    EXPECT_EQ(TakeLog(), "tick tick unwound");
  }
  EXPECT_TRUE(bystander.IsRunning());

  // A routine of the engine itself survives loading a scene and ends with the restart.
  engine->StartRoutine(Ticking("global"));
  engine->LoadScene("next");
  engine.Frame();
  engine.Restart();
  EXPECT_EQ(TakeLog(), "global global unwound");
}

TEST_F(Routines, DelayedCallsOutliveHidingButNotStoppingOrDestruction) {
  host->CallLater(1s, [&] { log.push_back("stopped"); }).Stop();
  host->CallLater(1s, [&] { log.push_back("while hidden"); });
  host->CallLater(3s, [&] { log.push_back("after destruction"); });
  host->Object().SetActive(false);
  // A hidden host refuses the routine with a logged error that names the object, and returns a
  // handle that is not running.
  EXPECT_FALSE(host->StartRoutine(Ticking("never")).IsRunning());
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("\"host\"")));
  engine.Advance(2s);
  // Two seconds have passed, so the call due after three is dropped with its host.
  host->Destroy();
  engine.Advance(2s);
  EXPECT_EQ(TakeLog(), "while hidden");
}

TEST_F(Routines, OneThatDestroysItsHostRunsOnlyToItsNextWait) {
  const auto inner = [](Host* self, Lines* lines) -> Routine {
    co_await Wait::NextFrame();
    // Takes a raw pointer because a Handle throws once its object is destroyed, yet the name is
    // still needed on the next line. The outer routine must not get to log "resumed".
    self->Object().Destroy();
    lines->push_back(self->Object().Name() + " destroyed");
  };
  const auto outer = [](Routine nested, Lines* lines) -> Routine {
    co_await std::move(nested);
    lines->push_back("resumed");
  };
  host->StartRoutine(outer(inner(host.Get(), &log), &log));
  engine.Frames(2);
  EXPECT_EQ(TakeLog(), "host destroyed");
}

TEST_F(Routines, ANestedOneThatFailsAfterEndingItsHostIsStillLogged) {
  const auto inner = [](Handle<SceneObject> object) -> Routine {
    object->Destroy();
    throw Error("too late");
    // Never reached; its presence makes the lambda a coroutine.
    co_return;
  };
  const auto outer = [](Routine nested) -> Routine { co_await std::move(nested); };
  const auto object = SceneObject::Create();
  AddProbe(object)->StartRoutine(outer(inner(object)));
  EXPECT_EQ(TakeErrors(), Lines{"too late"});
}

TEST_F(Routines, NestWithoutLosingAFrameAndPassFailuresOutward) {
  // Static, so that outer can use it without a capture.
  static constexpr auto kFailing = [](bool wait) -> Routine {
    if (wait) co_await Wait::NextFrame();
    throw Error("broken");
  };
  const auto outer = [](Lines* lines) -> Routine {
    for (const bool wait : {false, true}) {
      try {
        co_await kFailing(wait);
      } catch (const Error&) {
        lines->push_back("caught in frame " + std::to_string(GameTime::Current().FrameCount()));
      }
    }
    co_await kFailing(false);
  };
  const RoutineHandle handle = host->StartRoutine(outer(&log));
  host->StartRoutine(Note(Wait::NextFrame(), "next"));
  engine.Frame();
  // Without a wait the failure reaches the catch inside StartRoutine, before any frame. With one
  // it arrives in frame 1, ahead of "next", whose routine was started later. The third failure has
  // no catch around it, so it ends the routine and is logged.
  EXPECT_EQ(TakeLog(), "caught in frame 0 caught in frame 1 next");
  EXPECT_EQ(TakeErrors(), Lines{"broken"});
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
}  // namespace Orvalis::test
