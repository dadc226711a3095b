#include <thread>

#include "orvalis/platform/scene/transform.h"
#include "tests/platform/scene/scene_fixture.h"

namespace Orvalis::test {
namespace {

using EngineLoop = SceneFixture;

TEST_F(EngineLoop, StartHooksSurroundTheFirstSceneAndOnlyKeptTreesSurviveTheNext) {
  Handle<SceneObject> unkept;
  EngineEvents& events = EngineEvents::Current();
  events.AfterFirstScene += [&] { log.push_back("after " + engine->SceneName()); };
  events.BeforeFirstScene += [&] {
    Probed("hub", SceneObject::Create())->KeepAcrossScenes();
    unkept = SceneObject::Create();
  };
  const auto dormant = SceneObject::CreateDormant("template");
  engine->Start("launcher", [&] { Probed("logo"); });
  EXPECT_EQ(TakeLog(), "hub:wake hub:enable logo:wake logo:enable after launcher");
  EXPECT_TRUE(unkept);
  EXPECT_THROW(engine->Start(), InvalidOperationError);

  events.SceneLoaded += [&](const std::string& name) { log.push_back("loaded " + name); };
  engine->LoadScene("game", [&] { Probed("hero"); });
  EXPECT_EQ(TakeLog(), "logo:disable logo:destroy hero:wake hero:enable loaded game");
  EXPECT_TRUE(engine->Find("hub") && dormant && !unkept);
}

TEST_F(EngineLoop, ALoadInsideALoadWaitsForTheNextFrame) {
  const auto loadGame = [&](Probe&) { engine->LoadScene("game", [] { SceneObject::Create("hero"); }); };
  const auto buildMenu = [] { SceneObject::Create("title"); };
  const std::function<void()> ways[] = {
      [&] {
        engine->Start("menu", [&] {
          Probed("boot", {}, {{"wake", loadGame}});
          buildMenu();
        });
      },
      [&] {
        Probed("old", {}, {{"destroy", loadGame}});
        engine->LoadScene("menu", buildMenu);
      },
  };
  for (const auto& loadMenu : ways) {
    loadMenu();
    EXPECT_EQ(engine->SceneName(), "menu");
    EXPECT_FALSE(engine->Find("hero"));
    engine.Frame();
    EXPECT_EQ(engine->SceneName(), "game");
    EXPECT_THAT(engine->Roots(), testing::ElementsAre(engine->Find("hero")));
  }
}

TEST_F(EngineLoop, AFrameRunsItsPhasesInOrder) {
  const auto waiting = [](Lines* lines, Wait wait, std::string name) -> Routine {
    co_await wait;
    lines->push_back(name);
  };
  engine->StartRoutine(waiting(&log, Wait::EndOfFrame(), "end"));
  engine->StartRoutine(waiting(&log, Wait::NextFrame(), "routine"));
  engine->StartRoutine(waiting(&log, Wait::FixedStep(), "stepped"));
  EngineEvents::Current().FrameBegan += [&] { log.push_back("input"); };
  EngineEvents::Current().LateUpdated += [&] {
    log.push_back("layout");
    EXPECT_THROW(engine->Frame(1ms), InvalidOperationError);
  };
  Probed("a");
  log.clear();
  engine.Runtime().Post(Context::Main, [&] { log.push_back("posted"); });
  engine->Frame(40ms);
  EXPECT_EQ(TakeLog(), "posted input a:start a:fixed stepped a:fixed a:update routine a:late layout end");
}

TEST_F(EngineLoop, ScaledTimeDrivesTheFixedSteps) {
  GameTime& time = GameTime::Current();
  Probed("a");
  const auto stepsIn = [&](TimeSpan frame) {
    log.clear();
    engine.Frame(frame);
    return std::ranges::count(log, "a:fixed");
  };
  EXPECT_EQ(stepsIn(15ms), 0);
  EXPECT_EQ(stepsIn(25ms), 2);
  time.SetScale(0);
  EXPECT_EQ(stepsIn(1s), 0);
  time.SetScale(0.5f);
  EXPECT_EQ(stepsIn(200ms), 5);

  std::jthread([] {
    const GameTime& seen = GameTime::Current();
    EXPECT_EQ(seen.Elapsed(), TimeSpan(140ms));
    EXPECT_EQ(seen.UnscaledElapsed(), TimeSpan(1240ms));
    EXPECT_FLOAT_EQ(seen.DeltaSeconds(), 0.1f);
    EXPECT_FLOAT_EQ(seen.UnscaledDeltaSeconds(), 0.2f);
    EXPECT_EQ(seen.FrameCount(), 4);
  }).join();

  EXPECT_LT(stepsIn(1h), 100) << "a long stall is not caught up on";
  EXPECT_EQ(stepsIn(40ms), 1);
  EXPECT_THROW(time.SetScale(-1), ArgumentOutOfRangeError);
  EXPECT_THROW(time.SetFixedStep(0ms), ArgumentOutOfRangeError);
}

TEST_F(EngineLoop, PauseFocusAndQuitReachWokenComponentsAndThenSubscribers) {
  Probed("a")->SetActive(false);
  Probed("asleep", SceneObject::CreateDormant("template"));
  EngineEvents& events = EngineEvents::Current();
  events.PauseChanged += [&](bool paused) { log.push_back(paused ? "saved" : "resumed"); };
  events.FocusChanged += [&](bool) { log.push_back("focus changed"); };
  events.Quitting += [&] { log.push_back("quitting"); };
  events.Ended += [&] { log.push_back("ended"); };
  log.clear();

  engine->SetPaused(true);
  engine->SetPaused(true);
  engine->SetPaused(false);
  engine->SetFocused(true);
  engine->SetFocused(false);
  EXPECT_EQ(TakeLog(), "a:pause saved a:resume resumed a:blur focus changed");
  engine.Restart();
  EXPECT_EQ(TakeLog(), "a:quit quitting a:destroy ended");
}

TEST_F(EngineLoop, EndsEvenIfADestroyHandlerRecreatesItsObject) {
  std::function<void(Probe&)> recreate = [&](Probe&) {
    EXPECT_FALSE(Engine::IsRunning());
    Probed("again", {}, {{"destroy", recreate}});
  };
  const auto first = Probed("first", {}, {{"destroy", recreate}});
  log.clear();
  engine.Restart();
  EXPECT_EQ(TakeLog(), "first:quit first:disable first:destroy");
  EXPECT_FALSE(first);
}

TEST_F(EngineLoop, TheRevisionMovesOnlyWhenTheSceneChanges) {
  const auto object = Probed("a", SceneObject::Create());
  const std::function<void()> changes[] = {
      [&] { object->GetTransform().SetLocalPosition({1, 2, 3}); },
      [&] { object->GetComponent<Probe>()->SetEnabled(false); },
      [&] { object->SetActive(false); },
      [&] { object->SetParent({}); },
  };
  for (const auto& change : changes) {
    const auto before = engine->SceneRevision();
    change();
    const auto after = engine->SceneRevision();
    change();
    engine.Frame();
    EXPECT_NE(after, before);
    EXPECT_EQ(engine->SceneRevision(), after);
  }
}

TEST(EngineAbsent, IsRunningMayAlwaysBeAsked) {
  EXPECT_FALSE(Engine::IsRunning());
  TestRuntime runtime;
  EXPECT_FALSE(Engine::IsRunning());
  EXPECT_THROW(SceneObject::Create(), InvalidOperationError);
  {
    Engine engine;
    EXPECT_THROW(Engine(), InvalidOperationError);
    EXPECT_TRUE(Engine::IsRunning());
  }
  EXPECT_FALSE(Engine::IsRunning());
}

}  // namespace
}  // namespace Orvalis::test
