#pragma once

#include <optional>

#include "orvalis/base/async/context.h"
#include "orvalis/base/async/job.h"

namespace Orvalis::detail {

/// Says what the calling thread is, and resets its current context to match. None is a thread of neither kind.
void SetThreadRole(std::optional<Context> role);

/// Runs `job` and hands what it throws to the runtime's error sink.
void RunReporting(Job job);

}  // namespace Orvalis::detail
