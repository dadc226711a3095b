#include "orvalis/base/http/transport/wakeups.h"

#include <atomic>
#include <memory>

#include "orvalis/base/async/runtime.h"

namespace Orvalis::http::transport {
namespace {

struct Batch {
  explicit Batch(Wakeups readers) : Readers(std::move(readers)) {}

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

void WakeOnPool(Wakeups readers) {
  if (!readers.empty()) CallThread(std::make_shared<Batch>(std::move(readers)));
}

}  // namespace Orvalis::http::transport
