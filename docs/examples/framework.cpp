// The game framework: a state machine, a probability table and the game messenger.
#include "docs/examples/framework.h"

#include "orvalis/framework/core/fsm.h"
#include "orvalis/framework/core/prob_table.h"
#include "orvalis/framework/messenger.h"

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

}  // namespace Orvalis::examples
