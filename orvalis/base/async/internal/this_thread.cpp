/*
 * Keeps a role and a current context for each thread, and runs jobs so that what they throw
 * reaches the runtime's error sink. The role decides what IsRunningOn answers. The context can be
 * changed separately through SetCurrentContext, until SetThreadRole resets both.
 */
#include "orvalis/base/async/internal/this_thread.h"

#include <unistd.h>

#include <string>
#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"

namespace Orvalis {
namespace {

thread_local std::optional<Context> threadRole;
thread_local Context currentContext = Context::Pool;

}  // namespace

Context CurrentContext() { return currentContext; }
void SetCurrentContext(Context context) { currentContext = context; }
bool IsRunningOn(Context context) { return threadRole == context; }
int CurrentThreadId() { return gettid(); }

void RequireMainThread(std::string_view operation) {
  if (IsRunningOn(Context::Main)) return;
  throw InvalidOperationError(std::string(operation) + " belongs to the main thread, and was called on another.");
}

void detail::SetThreadRole(std::optional<Context> role) {
  threadRole = role;
  currentContext = role.value_or(Context::Pool);
}

void detail::RunApart(Job job) {
  // With no role, `IsRunningOn` is false for every context, even on the main thread.
  // `RunReporting` catches what the job throws, so the role is restored afterwards.
  const std::optional<Context> role = std::exchange(threadRole, std::nullopt);
  RunReporting(std::move(job));
  threadRole = role;
}

void detail::RunReporting(Job job) {
  try {
    job();
  } catch (...) {
    Runtime::Current().ReportError(std::current_exception());
  }
}

}  // namespace Orvalis
