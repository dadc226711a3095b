// The game framework: the calls that the framework guide shows.
#pragma once

#include <string>
#include <vector>

namespace Orvalis::examples {

/// Runs a guard's state machine for three frames, and gives the states it entered.
std::vector<std::string> PatrolForThreeFrames();

/// Picks from a loot table by weight, with a roll of 0.85.
std::string PickLoot();

/// Broadcasts a change of cash to a handler that it then removes, and gives what the handler counted.
int CountCoins();

}  // namespace Orvalis::examples
