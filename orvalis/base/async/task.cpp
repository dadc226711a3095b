#include "orvalis/base/async/task.h"

namespace Orvalis::detail {

void ReportFailureOf(std::shared_ptr<TaskCore> task) {
  TaskCore& core = *task;
  if (core.IsDone() && !core.Failure) return;
  core.Then(CurrentContext(), [task = std::move(task)] {
    if (task->Failure) std::rethrow_exception(task->Failure);
  });
}

}  // namespace Orvalis::detail
