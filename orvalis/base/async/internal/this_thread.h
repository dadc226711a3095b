#pragma once

#include <optional>

#include "orvalis/base/async/context.h"
#include "orvalis/base/async/job.h"

namespace Orvalis::detail {

/// Says what the calling thread is, and resets its current context to match. None is a thread of neither kind.
void SetThreadRole(std::optional<Context> role);

/// Runs `job` as `RunReporting` does, and as a thread of neither kind would: the waiters that it releases are queued.
void RunApart(Job job);

/// Runs `job` and hands what it throws to the runtime's error sink.
void RunReporting(Job job);

}  // namespace Orvalis::detail
