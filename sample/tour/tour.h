#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "sample/host.h"
#include "sample/tour/windows.h"
#include "sandbox/player/player.h"

namespace Orvalis::sample {

/// A player whose doings are told in steps, each with a line of output and a picture.
class Tour : public sandbox::Player {
 public:
  /// Removes the pictures of an earlier tour from the folder.
  Tour(Host& host, std::filesystem::path pictures);

  /// A step fails if `play` throws or an error is logged, or if it ends with a window open, a dialog, tip or view that
  /// comes up by itself, in which it found nothing: one that it did not expect. Its picture is saved even then, its
  /// line is followed by what the library logged in it that may tell why, and the tour ends with an `Error`.
  void Step(std::string_view title, const std::function<void()>& play);

  // Within a step.

  /// The window at `path`, a dialog, tip or view that comes up by itself, may do so in this step, and is expected for
  /// as long as it then stays open.
  void Allow(std::string path) { windows_.Allow(std::move(path)); }
  /// `what` completes "Expected that ...".
  void Expect(bool holds, std::string_view what) const;
  void ExpectText(const Target& target, std::string_view expected) const;
  /// Each runs frames in real time: until `condition`, which `what` words, holds; until the node is drawn.
  void WaitUntil(const std::function<bool()>& condition, std::string_view what);
  void WaitFor(const std::string& path);
  /// Turns the device by a quarter.
  void Rotate();
  /// Moves the device's clock ahead by that much, in frames of a second, instead of waiting for it.
  void Skip(TimeSpan span);

  /// How long the minor plays on the evening.
  int PlayMinutes() const { return host_.Chosen().PlayMinutes; }

  /// Where the player reads the codes sent to their phone and mailbox.
  sandbox::Backend& Backend() const { return host_.Backend(); }

 protected:
  void Noticed(const Handle<SceneObject>& node) const override { windows_.Notice(node); }

 private:
  void ThrowIfErrorsWereLogged() const;

  Host& host_;
  std::filesystem::path pictures_;
  std::shared_ptr<std::atomic<bool>> errorLogged_ = std::make_shared<std::atomic<bool>>();
  int steps_ = 0;
  /// What the library logs after the step before, or from the start, belongs to the next.
  std::uint64_t firstLineOfStep_ = 1;
  mutable WindowWatch windows_;
};

}  // namespace Orvalis::sample
