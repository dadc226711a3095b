#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "orvalis/base/error.h"
#include "orvalis/platform/scene/geometry.h"
#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/platform/ui/host/input.h"

namespace Orvalis::sandbox {

/// A player could not have done that. The message names the node and what is in the way.
struct PlayerError : Error {
  using Error::Error;
};

/// Uses the UI as a person would: only through the events that a host sends, and only where it can be seen. What cannot
/// be done throws `PlayerError`.
class Player {
 public:
  /// A node, or a path as `Engine::Find` takes it. Of several nodes at a path it means the last one that is drawn.
  class Target {
   public:
    Target(const char* path) : path_(path) {}
    Target(std::string path) : path_(std::move(path)) {}
    Target(Handle<SceneObject> node) : node_(std::move(node)) {}

   private:
    friend Player;

    Handle<SceneObject> Find() const;
    Handle<SceneObject> Require() const;

    std::string path_;
    Handle<SceneObject> node_;
  };

  /// `runFrame` lets one frame pass. It is called after each event.
  explicit Player(std::function<void()> runFrame) : runFrame_(std::move(runFrame)) {}
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  virtual ~Player() = default;

  /// Presses and releases the centre of the node, which must be neither hidden nor covered there.
  void Click(const Target& target);
  /// The same on the first occurrence of `words` in the node's text, such as a link.
  void ClickWords(const Target& target, std::string_view words);
  /// The same on whatever is at a point of the screen, in pixels from its bottom left corner.
  void ClickAt(Vector2 point);

  /// The two halves of a click.
  void Hold(const Target& target);
  void Release();

  /// Holds the node, moves by `way` pixels with y up, and releases it.
  void Drag(const Target& target, Vector2 way);
  /// Positive notches go towards the end of a page.
  void Wheel(const Target& target, float notches);

  /// Types into the field that has the focus. What is not ASCII goes through an input method's composition.
  void Type(std::string_view text);
  /// Clicks a field, erases what it holds and types.
  void Fill(const Target& field, std::string_view text);
  void Press(ui::Key key);

  /// Whether the node is drawn, though perhaps under something else.
  bool Sees(const Target& target) const;
  /// Whether `Click` would reach it.
  bool CanClick(const Target& target) const;
  /// What the first text that shows on or below the node reads, without tags and masked where a field masks.
  std::string Read(const Target& target) const;

 protected:
  /// Hears of each node that the player found on the screen, whatever was asked of it.
  virtual void Noticed(const Handle<SceneObject>& /*node*/) const {}

 private:
  Handle<SceneObject> Find(const Target& target) const;
  Handle<SceneObject> Require(const Target& target) const;
  void PressAt(Vector2 point);

  std::function<void()> runFrame_;
  Vector2 pointer_{0};
};

}  // namespace Orvalis::sandbox
