#include "orvalis/base/http/transport/internal/wakeups.h"

#include <atomic>
#include <iterator>
#include <memory>
#include <span>

#include "orvalis/base/async/runtime.h"

namespace Orvalis::http::transport {
namespace {

struct Batch {
  explicit Batch(std::span<CompletionSource<>> readers)
      : Readers(std::make_move_iterator(readers.begin()), std::make_move_iterator(readers.end())) {}

  const Wakeups Readers;
  std::atomic<std::size_t> Next = 0;
};

/// A thread that finds more than one reader left calls another before it starts, so one is always on its way.
void CallThread(std::shared_ptr<Batch> batch) {
  Runtime::Current().Post(Context::Pool, [batch = std::move(batch)] {
    std::size_t index = batch->Next++;
    if (index + 1 < batch->Readers.size()) CallThread(batch);
    for (; index < batch->Readers.size(); index = batch->Next++) batch->Readers[index].SetResult();
  });
}

}  // namespace

// The loop's thread wakes readers all the time, so what it allocates for that is kept to one block for the usual lone
// reader, and to the batch for several.
void WakeOnPool(Wakeups& readers) {
  if (readers.size() == 1) {
    Runtime::Current().Post(Context::Pool, [reader = std::move(readers.front())] { reader.SetResult(); });
  } else if (!readers.empty()) {
    CallThread(std::make_shared<Batch>(readers));
  }
  readers.clear();
}

}  // namespace Orvalis::http::transport
