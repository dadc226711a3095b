#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::sample {

/// The windows that come up by themselves over the game, the modules' dialogs, tips and views, against those that
/// the tour expects: a window in which a step found something is known while it stays open, and a step may name one
/// that may come up by itself before the tour deals with it. A toast or a loading window asks nothing of the player
/// and counts for none. Main thread only.
class WindowWatch {
 public:
  /// A step begins: it has looked at nothing yet and allows no window.
  void Begin();
  /// The player found `node` on the screen, and so the window that holds it.
  void Notice(const Handle<SceneObject>& node) { noticed_.push_back(node); }
  /// The window at `path` may be open at the end of this step, though the step did not look at it.
  void Allow(std::string path) { allowed_.push_back(std::move(path)); }

  /// Learns which windows the step knew, and gives the first shown one that it did not, by its path and the texts
  /// that it shows.
  std::optional<std::string> Unexpected();

 private:
  bool Knows(const SceneObject& window) const;

  std::vector<Handle<SceneObject>> noticed_;
  std::vector<std::string> allowed_;
  std::vector<Handle<SceneObject>> known_;
};

}  // namespace Orvalis::sample
