/*
 * Checks the log's levels and formats, the plain and the component singleton, and the object and
 * list pools. Each test builds its own TestEngine, whose console collects the lines to compare.
 * The plain singletons live in the engine's runtime, so Restart() gives a fresh one, while a
 * component singleton also depends on the objects in the scene.
 */
#include <gmock/gmock.h>

#include "orvalis/framework/log.h"
#include "orvalis/framework/pooling.h"
#include "orvalis/framework/singleton.h"
#include "orvalis/framework/singleton_component.h"
#include "tests/support/test_engine.h"

namespace brinnet {
namespace {

using namespace Orvalis;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(GameLog, WritesFromItsLevelUp) {
  test::TestEngine engine;
  // Writes the same three infos, one warning and one error at the given level, after clearing the
  // console, so the result holds just what that level lets through.
  const auto linesAt = [&](Log::ELogLevel level) {
    engine.Console().Clear();
    Log::SetLogLevel(level);
    // Channels are clamped to 0..1 before they become hex: 2 gives FF, 0.5 gives 80, -1 gives 00.
    // Alpha is not written.
    LogInfoColor("abc", {2, 0.5f, -1, 0});
    Log::InfoF("{1} {0}", true, 7);
    LogInfoTime("abc");
    LogWarning(1.5);
    // A lone argument is text, not a format, so its braces come out unchanged.
    LogError("{0}");
    return engine.Console().Lines();
  };
  EXPECT_EQ(Log::LogLevel(), Log::ELogLevel::Info);
  EXPECT_THAT(linesAt(Log::ELogLevel::Info),
              ElementsAre("<color=#FF8000>abc</color>", "7 True",
                          testing::MatchesRegex(R"(\[[0-9]{2}:[0-9]{2}:[0-9]{2}\] : abc)"), "1.5", "{0}"));
  EXPECT_THAT(engine.Console().Warnings(), ElementsAre("1.5"));
  EXPECT_THAT(linesAt(Log::ELogLevel::Warning), ElementsAre("1.5", "{0}"));
  EXPECT_THAT(linesAt(Log::ELogLevel::Error), ElementsAre("{0}"));
  EXPECT_THAT(linesAt(Log::ELogLevel::None), IsEmpty());
}

TEST(GameSingleton, LastsAsLongAsTheRuntime) {
  struct Counter : brinnet::Singleton<Counter> {
    int Value = 0;
  };
  test::TestEngine engine;
  Counter::Instance().Value = 3;
  EXPECT_EQ(Counter::Instance().Value, 3);
  engine.Restart();
  EXPECT_EQ(Counter::Instance().Value, 0);
}

// Throws the first time it is constructed in a runtime.
struct Flaky : Singleton<Flaky> {
  Flaky() {
    if (++Attempts() == 1) throw FormatError("only the first time");
  }
  // The count sits in a runtime slot and not in Flaky, because an instance whose constructor
  // throws is gone and could not remember the attempt.
  static int& Attempts() { return Runtime::Current().Slot<Tally>().Count; }
  struct Tally {
    int Count = 0;
  };
};

TEST(GameSingleton, TriesAgainAfterItsConstructionFailed) {
  test::TestEngine engine;
  EXPECT_THROW(Flaky::Instance(), FormatError);
  EXPECT_EQ(&Flaky::Instance(), &Flaky::Instance());
  // One failed and one successful construction; the later calls reuse the instance.
  EXPECT_EQ(Flaky::Attempts(), 2);
}

class Weather final : public SingletonComponent<Weather> {};

TEST(GameSingleton, ComponentIsMadeKeptRemadeAndGoneAfterQuit) {
  test::TestEngine engine;
  const Handle<Weather> first = Weather::Instance();
  engine->LoadScene("Next");
  EXPECT_EQ(first->Object().Name(), "Weather");
  EXPECT_EQ(Weather::Instance(), first);

  // Removes the component but leaves its object. Instance() then finds an object of that name
  // already there, logs the error and returns an empty handle instead of making a second one.
  first->Destroy();
  EXPECT_FALSE(Weather::Instance());
  EXPECT_THAT(engine.Console().Errors(), ElementsAre("场景中已存在单例脚本所挂载的游戏物体:Weather"));

  engine->Find("Weather")->Destroy();
  const Handle<Weather> second = Weather::Instance();
  engine->Quit();
  // Quitting leaves the existing component alive, but Instance() no longer hands it out.
  EXPECT_TRUE(second);
  EXPECT_FALSE(Weather::Instance());
}

TEST(GameSingleton, OfSeveralComponentsTheFirstServesAndAnyEndRenewsTheSearch) {
  test::TestEngine engine;
  const auto add = [] { return SceneObject::Create("Sky")->AddComponent<Weather>(); };
  const auto first = add(), second = add(), third = add();
  const std::string complaint = "场景中的单例脚本数量 > 1:brinnet.Weather";

  EXPECT_EQ(Weather::Instance(), first);
  EXPECT_EQ(Weather::Instance(), first);
  // Two calls, one complaint: the first search's result is kept.
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(complaint));
  // The third component was not the one being served, yet its end drops the kept result. The next
  // call searches again, finds two and complains a second time.
  third->Destroy();
  EXPECT_EQ(Weather::Instance(), first);
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(complaint, complaint));
}

TEST(ObjectPool, ReusesTheLastReleasedAndNoticesOnlyADoubleReleaseInARow) {
  test::TestEngine engine;
  // The pool's error appears below despite this level, so it does not pass through the log's
  // filter.
  Log::SetLogLevel(Log::ELogLevel::None);
  std::string calls;
  Pooling::ObjectPool<int> pool([&](int&) { calls += 'g'; }, [&](int&) { calls += 'r'; });
  const auto a = pool.Get(), b = pool.Get();
  // A release is compared with the top of the stack alone. The second a meets b there and goes
  // unnoticed; the next one meets a and is reported.
  for (const auto& element : {a, b, a}) pool.Release(element);
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());
  pool.Release(a);
  EXPECT_THAT(engine.Console().Errors(),
              ElementsAre("Internal error. Trying to destroy object that is already released to pool."));
  // The reported release was stacked as well: 2 made minus 4 stacked gives -2.
  EXPECT_EQ(pool.CountActive(), -2);

  // From the top the stack reads a, a, b, a, so nothing new is made.
  for (const auto& expected : {a, a, b}) EXPECT_EQ(pool.Get(), expected);
  EXPECT_EQ(pool.CountAll(), 2);
  EXPECT_EQ(calls, "ggrrrrggg");
  EXPECT_THROW(pool.Release(nullptr), ArgumentError);
}

TEST(ObjectPool, OnlyTheListPoolEmptiesWhatComesBack) {
  test::TestEngine engine;
  const auto list = Pooling::ListPool<int>::Get(), plain = Pooling::Pool<std::vector<int>>::Get();
  *list = *plain = {1, 2, 3};
  Pooling::ListPool<int>::Release(list);
  Pooling::Pool<std::vector<int>>::Release(plain);
  EXPECT_EQ(Pooling::ListPool<int>::Get(), list);
  EXPECT_THAT(*list, IsEmpty());
  EXPECT_GE(list->capacity(), 3u) << "a list keeps its room, so that filling it again allocates nothing";
  EXPECT_THAT(*Pooling::Pool<std::vector<int>>::Get(), ElementsAre(1, 2, 3));
}

}  // namespace
}  // namespace brinnet
