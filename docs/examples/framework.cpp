// The game framework: a state machine, a probability table, the game messenger, pools, extensions, waits, a pipe and
// the component binder.
#include "docs/examples/framework.h"

#include <map>
#include <thread>

#include "orvalis/framework/core/fsm.h"
#include "orvalis/framework/core/pipe.h"
#include "orvalis/framework/core/prob_table.h"
#include "orvalis/framework/extensions/enumerable_extension.h"
#include "orvalis/framework/extensions/io_extension.h"
#include "orvalis/framework/extensions/object_extension.h"
#include "orvalis/framework/extensions/string_extension.h"
#include "orvalis/framework/messenger.h"
#include "orvalis/framework/pooling.h"
#include "orvalis/framework/wait_for.h"
#include "orvalis/framework/yield_helper.h"

namespace Orvalis::examples {

// [fsm]
struct Guard {
  brinnet::FSM<Guard> brain;
  int stamina = 2;
  std::vector<std::string> log;
};

struct Resting;

/// Patrols until it is tired; each state names the one that follows, or null to stay.
struct Patrolling : brinnet::FSM<Guard>::State {
  std::shared_ptr<State> Enter(Guard& guard) override;
  std::shared_ptr<State> Update(Guard& guard) override;
};

struct Resting : brinnet::FSM<Guard>::State {
  std::shared_ptr<State> Enter(Guard& guard) override {
    guard.log.push_back("rest");
    guard.stamina = 2;
    return nullptr;
  }
  std::shared_ptr<State> Update(Guard& /*guard*/) override { return std::make_shared<Patrolling>(); }
};

std::shared_ptr<brinnet::FSM<Guard>::State> Patrolling::Enter(Guard& guard) {
  guard.log.push_back("patrol");
  return nullptr;
}

std::shared_ptr<brinnet::FSM<Guard>::State> Patrolling::Update(Guard& guard) {
  return --guard.stamina > 0 ? nullptr : std::make_shared<Resting>();
}
// [/fsm]

std::vector<std::string> PatrolForThreeFrames() {
  // [run]
  Guard guard;
  guard.brain.Run(guard, std::make_shared<Patrolling>());
  for (int tick = 0; tick < 3; ++tick) guard.brain.Update(guard);  // Once a frame, by the game.
  // [/run]
  return guard.log;
}

std::string PickLoot() {
  // [prob]
  const brinnet::ProbTable<std::string> loot({{"coin", 7}, {"gem", 2}, {"crown", 1}});
  const std::string found = loot.GetByProb(0.85F);  // A number from 0 to 1: "gem", since 0.7 < 0.85 <= 0.9.
  // [/prob]
  return found;
}

int CountCoins() {
  // [messenger]
  using brinnet::MessageDef;
  int coins = 0;
  const brinnet::Messenger<int>::Handler onCash = [&coins](int amount) { coins += amount; };
  brinnet::Messenger<int>::AddListener(MessageDef::MSG_PlayerCashChange, onCash);
  brinnet::Messenger<int>::Broadcast(MessageDef::MSG_PlayerCashChange, 30);
  brinnet::Messenger<int>::RemoveListener(MessageDef::MSG_PlayerCashChange, onCash);
  // [/messenger]
  return coins;
}

std::pair<int, bool> ReuseABullet() {
  // [pool]
  struct Bullet {
    bool flying = false;
    int hits = 0;
  };
  brinnet::Pooling::ObjectPool<Bullet> bullets([](Bullet& bullet) { bullet.flying = true; },
                                               [](Bullet& bullet) { bullet = Bullet(); });
  const std::shared_ptr<Bullet> shot = bullets.Get();
  shot->hits = 2;
  bullets.Release(shot);
  const std::shared_ptr<Bullet> again = bullets.Get();  // The same bullet, flying, with no hits.

  // A scratch list of the runtime's pool, which comes back empty.
  const auto scratch = brinnet::Pooling::ListPool<int>::Get();
  scratch->push_back(again->hits);
  brinnet::Pooling::ListPool<int>::Release(scratch);
  // [/pool]
  return {bullets.CountAll(), again == shot && again->flying && again->hits == 0};
}

std::vector<std::string> ChainExtensions(const Handle<SceneObject>& crate) {
  // [extensions]
  using namespace brinnet;
  ObjectExtension::Name(SceneObjectExtension::Hide(crate), "Crate (opened)");

  std::vector<std::string> seen;
  const std::map<std::string, int> stock{{"apple", 3}, {"pear", 0}};
  IEnumerableExtension::ForEach(stock, [&](const std::string& fruit, int count) {
    if (count > 0) seen.push_back(fruit);
  });
  if (StringExtension::IsTrimNotNullAndEmpty(" \t")) seen.emplace_back("blank?");
  seen.push_back(IOExtension::CombinePath("saves", "slot1.json"));  // "saves/slot1.json"
  // [/extensions]
  return seen;
}

// [burn]
Routine Fuse::Burn() {
  co_await YieldHelper::WaitForSeconds(0.25f, false);  // Game time, which the time scale slows.
  co_await brinnet::WaitFor::Seconds(0.25f);           // One shared wait of each length.
  blown_ = true;
}
// [/burn]

std::vector<int> CollectFromWorkers() {
  // [pipe]
  brinnet::Pipe<int> results;
  std::vector<std::jthread> workers;
  for (int worker = 0; worker < 4; ++worker) {
    workers.emplace_back([&results, worker] { results.Add(worker * 10); });
  }
  workers.clear();  // Joins them; a game takes what has arrived once a frame instead.
  std::vector<int> taken = results.Get();
  // [/pipe]
  return taken;
}

}  // namespace Orvalis::examples
