/*
 * Checks the plain singleton, built once per runtime even when threads race, and the component
 * singleton, which lives in the scene. Constructors count themselves in the current runtime, so
 * every test with its own runtime starts from zero. The component tests follow the instance
 * through scene changes, duplicates and the end of the application.
 */
#include "orvalis/common/hub/singleton.h"

#include <gmock/gmock.h>

#include <array>
#include <latch>
#include <thread>

#include "orvalis/common/hub/component_singleton.h"
#include "tests/support/test_engine.h"

namespace Orvalis::test {
namespace {

using namespace testing;

struct Constructions {
  static std::atomic<int>& Count() { return Runtime::Current().Slot<Constructions>().count; }
  std::atomic<int> count = 0;
};

class Service : public Common::Singleton<Service> {
  // The constructor is private, so the base template needs friendship to call it.
  friend Singleton;
  Service() { ++Constructions::Count(); }
};

struct Broken : Common::Singleton<Broken> {
  Broken() {
    // Only the first construction throws, so the second exception in the test must be the
    // remembered failure.
    if (++Constructions::Count() == 1) throw FormatError("only the first time");
  }
};

struct Panel : HostCommon::Util::Singleton<Panel> {};

TEST(Singleton, IsConstructedOnceWhenThreadsRace) {
  TestRuntime runtime;
  std::array<Service*, 4> seen{};
  {
    std::latch ready(seen.size());
    // Leaving the block joins the threads before the latch goes and before the results are read.
    std::vector<std::jthread> threads;
    for (Service*& slot : seen) {
      threads.emplace_back([&] {
        ready.arrive_and_wait();
        slot = &Service::Instance();
      });
    }
  }
  EXPECT_THAT(seen, Each(&Service::Instance()));
  EXPECT_EQ(Constructions::Count(), 1);
}

TEST(Singleton, RemembersThatItsConstructionFailed) {
  TestRuntime runtime;
  EXPECT_THROW(Broken::Instance(), FormatError);
  EXPECT_THROW(Broken::Instance(), FormatError);
}

TEST(ComponentSingleton, IsCreatedOnceAndLastsUntilTheApplicationQuits) {
  TestEngine engine;
  const Handle<Panel> panel = Panel::Inst();
  EXPECT_EQ(panel->Object().Name(), "(singleton) Orvalis.test.Panel");

  engine->LoadScene("next");
  EXPECT_EQ(Panel::Inst(), panel);
  EXPECT_THAT(engine.Console().Infos(), ElementsAre(StartsWith("[Singleton] An instance of Orvalis.test.Panel is")));

  // After quitting, the handle is empty and a warning is logged; no new object is created.
  engine->Quit();
  EXPECT_FALSE(Panel::Inst());
  EXPECT_THAT(engine.Console().Warnings(), ElementsAre(HasSubstr("already destroyed on application quit")));
}

TEST(ComponentSingleton, TakesTheFirstOfThoseInTheSceneAndIsReplacedOnceTheyAreGone) {
  TestEngine engine;
  const Handle<Panel> first = SceneObject::Create()->AddComponent<Panel>();
  SceneObject::Create()->AddComponent<Panel>();
  EXPECT_EQ(Panel::Inst(), first);
  // The chosen one is remembered, so asking again logs no second error.
  EXPECT_EQ(Panel::Inst(), first);
  EXPECT_THAT(engine->FindComponents<Panel>(), SizeIs(2));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("never be more than 1 singleton")));

  // Components placed by hand go with their scene, unlike one that Inst created, so a new one is
  // made.
  engine->LoadScene("next");
  EXPECT_TRUE(Panel::Inst());
}

}  // namespace
}  // namespace Orvalis::test
