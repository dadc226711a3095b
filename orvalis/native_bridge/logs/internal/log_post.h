#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "orvalis/base/async/task.h"

namespace CoreKit::Util {

/// Lines on their way to a log-collection endpoint.
struct LogBatch {
  std::string Url;
  std::string SessionId;
  std::int32_t Id = 0;
  std::deque<std::string> Lines;
};

/// Posts the batch from the pool, in up to three attempts, and never to a plain-HTTP address. The task does not fail:
/// a batch that cannot be delivered is dropped.
Orvalis::Task<> PostLogBatch(LogBatch batch);

}  // namespace CoreKit::Util
