#include "orvalis/common/results/internal/observable_result_extension.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/test_engine.h"

namespace Orvalis::Services::Accounts::Utils {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

using Number = Core::Result<int, std::string>;
using Text = Core::Result<std::string, std::string>;
using Coded = Core::Result<int, std::size_t>;

template <class T = Number>
Observable<T> Of(std::vector<T> elements) {
  return Observable<T>::Create([elements](Observer<T> out) {
    for (const T& element : elements) out.Next(element);
    out.Complete();
  });
}

struct ResultOperators : testing::Test {
  void Watch(const auto& stream) {
    seen.clear();
    stream.Subscribe(
        [this](auto result) {
          seen.push_back(result.IsOk() ? text::Format("ok {0}", result.Data())
                                       : text::Format("err {0}", result.Error()));
        },
        [this](std::exception_ptr error) { seen.push_back("failed " + MessageOf(error)); },
        [this] { seen.push_back("done"); });
  }

  std::vector<std::string> seen;
  test::TestEngine engine;
  const Observable<Number> both = Of({Number::Ok(1), Number::Err("no")});
};

TEST_F(ResultOperators, EachTouchesOnlyItsOwnSide) {
  Watch(both | AndThen([](int n) { return Of<Text>({Text::Ok(std::string(n, 'x')), Text::Err("then")}); }));
  EXPECT_THAT(seen, ElementsAre("ok x", "err then", "err no", "done"));

  Watch(both | OrElse([](const std::string& error) { return Observable<Coded>::Just(Coded::Err(error.size())); }));
  EXPECT_THAT(seen, ElementsAre("ok 1", "err 2", "done"));

  Watch(both | Map([](int n) { return n * 1.5; }) | MapErr([](const std::string& error) { return error + "!"; }));
  EXPECT_THAT(seen, ElementsAre("ok 1.5", "err no!", "done"));
  EXPECT_THAT(engine.Console().Infos(), ElementsAre("MapErr: result is null? False", "MapErr: result is null? False"));
}

Task<Number> After(int seconds) {
  co_await Delay(std::chrono::seconds(seconds));
  co_return Number::Ok(seconds);
}

TEST_F(ResultOperators, InnerStreamsRunSideBySide) {
  Watch(Of({Number::Ok(2), Number::Ok(1)}) |
        AndThen([](int seconds) { return Observable<Number>::FromTask([seconds] { return After(seconds); }); }));
  engine.Advance(1s);
  EXPECT_THAT(seen, ElementsAre("ok 1"));
  engine.Advance(1s);
  EXPECT_THAT(seen, ElementsAre("ok 1", "ok 2", "done"));
}

TEST_F(ResultOperators, AThrowingStepOrAnAbsentElementEndsTheStream) {
  Watch(both | Map([](int) -> int { throw Error("step"); }));
  EXPECT_THAT(seen, ElementsAre("failed step"));

  const auto gap = Of<std::optional<Number>>({std::nullopt, Number::Ok(1)});
  const auto again = [this](const auto&) { return both; };
  Watch(gap | OrElse(again));
  EXPECT_THAT(seen, ElementsAre("failed OrElse: source is null"));
  EXPECT_THAT(engine.Console().Infos(), IsEmpty());
  Watch(gap | AndThen(again));
  EXPECT_THAT(seen, ElementsAre("failed AndThen: source is null"));
  EXPECT_THAT(engine.Console().Infos(), ElementsAre("AndThen: source is null + int"));
}

}  // namespace
}  // namespace Orvalis::Services::Accounts::Utils
