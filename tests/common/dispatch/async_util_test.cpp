/*
 * Checks where failures of background tasks end up and on which thread a caller goes on. The
 * handler records each message with the thread it ran on, so one list shows both delivery and
 * place. Tasks fail on the pool, and the engine must settle or await them before the list is read.
 */
#include "orvalis/common/dispatch/async_util.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orvalis/base/async/combine.h"
#include "tests/support/test_engine.h"

namespace Orvalis::Utils {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct AsyncUtilTest : testing::Test {
  static Task<int> Failing() {
    return RunOnPool([]() -> int { throw FormatError("lost"); });
  }

  std::vector<std::string> handled;
  const AsyncUtil::ErrorHandler handler = [this](const std::exception_ptr& error) {
    handled.push_back(MessageOf(error) + (IsRunningOn(Context::Main) ? " on main" : " on pool"));
  };
  // Declared last, the engine is destroyed first, while the list that the handler writes to still
  // exists.
  test::TestEngine engine;
};

TEST_F(AsyncUtilTest, AForgottenFailureGoesToItsHandlerOrElseToTheLog) {
  for (const bool captured : {true, false}) {
    AsyncUtil::SafeFireAndForget(Failing(), captured, handler);
    // Settling after each call fixes the order of the two entries.
    engine.Runtime().Settle();
  }
  AsyncUtil::SafeFireAndForget(Task<>::Completed(), true, handler);
  AsyncUtil::SafeFireAndForget(Failing());
  engine.Runtime().Settle();
  EXPECT_THAT(handled, ElementsAre("lost on main", "lost on pool"));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("lost")));
}

/// The value that reaches a caller from the pool, who awaits only once the main thread has finished.
Task<int> AwaitLateFromPool(Task<int> task, AsyncUtil::ErrorHandler handler) {
  co_await SwitchTo(Context::Pool);
  const auto returning = AsyncUtil::RunAndReturnMainThread(task, handler);
  // The context is already the main one here, though the code still runs on a pool thread.
  EXPECT_EQ(CurrentContext(), Context::Main);
  // Awaiting a finished task could go straight on in the pool; the check below requires the main
  // thread even so.
  test::WaitUntil([&] { return returning.IsDone(); });
  const int value = co_await returning;
  EXPECT_TRUE(IsRunningOn(Context::Main));
  co_return value;
}

TEST_F(AsyncUtilTest, ACallerFromThePoolGoesOnOnTheMainThread) {
  AsyncUtil::SetMainContent(CurrentContext());
  EXPECT_EQ(engine.Await(AwaitLateFromPool(Task<int>::Completed(7), handler)), 7);
  // A handled failure gives the default value, 0; without a handler, as below, the exception
  // reaches the caller.
  EXPECT_EQ(engine.Await(AwaitLateFromPool(Failing(), handler)), 0);
  EXPECT_THAT(handled, ElementsAre("lost on main"));
  EXPECT_THROW(engine.Await(AwaitLateFromPool(Failing(), {})), FormatError);
  engine.Await(AsyncUtil::RunAndReturnMainThread(Task<>::Completed()));
}

}  // namespace
}  // namespace Orvalis::Utils
