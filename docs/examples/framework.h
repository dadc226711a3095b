// The game framework: the calls that the framework guide shows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "orvalis/framework/core/component_binder.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::examples {

/// Runs a guard's state machine for three frames, and gives the states it entered.
std::vector<std::string> PatrolForThreeFrames();

/// Picks from a loot table by weight, with a roll of 0.85.
std::string PickLoot();

/// Broadcasts a change of cash to a handler that it then removes, and gives what the handler counted.
int CountCoins();

/// Hands out a bullet, takes it back and hands it out again. Gives how many bullets the pool made, and whether the
/// second came back as it was released.
std::pair<int, bool> ReuseABullet();

/// Gives a list that the extensions walked, and hides and names an object of "Crate" in a chain.
std::vector<std::string> ChainExtensions(const Handle<SceneObject>& crate);

// [fuse]
/// Burns for half a second of game time once it starts, then blows.
class Fuse : public Component {
 public:
  bool Blown() const { return blown_; }

 private:
  void OnStart() override { StartRoutine(Burn()); }
  Routine Burn();

  bool blown_ = false;
};
// [/fuse]

/// Adds numbers from four worker threads to a pipe and gives what the main thread takes out of it.
std::vector<int> CollectFromWorkers();

// [binder]
/// Finds its head and its object's shadow when it wakes, from the paths that it lists.
class Hero : public Component {
 public:
  Handle<Transform> Head() const { return head_; }
  Handle<SceneObject> Shadow() const { return shadow_; }

  static std::vector<brinnet::BindMember<Hero>> kBindFields() {
    return {brinnet::Bind("Body/Head", &Hero::head_), brinnet::Bind("Shadow", &Hero::shadow_)};
  }

 private:
  void OnWake() override { brinnet::ComponentBinder::BindComponents(*this, true); }

  Handle<Transform> head_;
  Handle<SceneObject> shadow_;
};
// [/binder]

}  // namespace Orvalis::examples
