/*
 * Measures three building blocks in their steady state: a broadcast to eight listeners, in time
 * over plain std::function calls and in allocations, and the allocations of a list pool and of a
 * pipe. The pool and the pipe are used before counting starts, so that first growth stays out of
 * the figures.
 */
#include <functional>
#include <vector>

#include "bench/support/figures.h"
#include "orvalis/framework/core/pipe.h"
#include "orvalis/framework/messenger.h"
#include "orvalis/framework/pooling.h"

namespace Orvalis::bench {
namespace {

using brinnet::MessageDef;
using brinnet::Messenger;

ORVALIS_BENCH(GameBroadcast) {
  Runtime runtime;
  // These listeners take no argument and go through Messenger<>, a different instantiation from
  // the Messenger<int> that is measured.
  for (int other = 0; other < 32; ++other) Messenger<>::AddListener(MessageDef(other), [] {});
  std::int64_t sums[8] = {};
  std::vector<std::function<void(int)>> functions;
  for (std::int64_t& sum : sums) {
    const auto handler = [&sum](int value) { sum += value; };
    Messenger<int>::AddListener(MessageDef::MSG_AddOneKill, handler);
    functions.emplace_back(handler);
  }

  const Loop broadcast = [&](std::int64_t count) {
    while (count--) Messenger<int>::Broadcast(MessageDef::MSG_AddOneKill, 1);
  };
  const Loop walk = [&](std::int64_t count) {
    while (count--) {
      for (const auto& function : functions) function(1);
    }
  };
  Report("Messenger broadcast to 8 handlers, over a loop on std::vector<std::function>", Ratio(broadcast, walk), 2,
         "x");
  Report("Allocations in a Messenger broadcast", Allocations([&] { broadcast(1000); }), 0);
  DoNotOptimize(sums);
}

ORVALIS_BENCH(PoolHit) {
  Runtime runtime;
  // One list that has been used once, so that the figure is that of the pool and not of a new list's first growth.
  auto warm = brinnet::Pooling::ListPool<int>::Get();
  warm->push_back(0);
  brinnet::Pooling::ListPool<int>::Release(std::move(warm));
  Report("Allocations in a pool hit", Allocations([] {
           for (int i = 0; i < 1000; ++i) {
             auto list = brinnet::Pooling::ListPool<int>::Get();
             list->push_back(i);
             // The list goes back before the next Get, so the loop never holds more than one, and
             // the one warmed above is enough.
             brinnet::Pooling::ListPool<int>::Release(std::move(list));
           }
         }),
         0);
}

ORVALIS_BENCH(PipeSwap) {
  brinnet::Pipe<int> pipe;
  // Two rounds, one for each side of the swap, get the growth to 64 elements over with. The
  // counted turns add no more than that between two calls of Get.
  for (int turn = 0; turn < 2; ++turn) {
    for (int i = 0; i < 64; ++i) pipe.Add(i);
    pipe.Get();
  }
  Report("Allocations in a Pipe swap", Allocations([&] {
           for (int turn = 0; turn < 1000; ++turn) {
             for (int i = 0; i < 64; ++i) pipe.Add(i);
             DoNotOptimize(pipe.Get().size());
           }
         }),
         0);
}

}  // namespace
}  // namespace Orvalis::bench
