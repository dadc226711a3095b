#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/device/engine_events.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis {

/// Holds the scene and runs its frames. The host creates one after the `Runtime` and ends it before. Main thread only,
/// unless a member says otherwise.
class ORVALIS_API Engine {
 public:
  /// Creates the objects of a scene.
  using SceneBuilder = std::function<void()>;

  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Quits, then destroys every object.
  ~Engine();

  /// Throws `InvalidOperationError` when there is none.
  static Engine& Current();

  /// Whether there is an engine that has not begun to take its scene apart. Any thread may ask, at any time.
  static bool IsRunning();

  // For the host.

  /// Runs the start hooks around the loading of the first scene. What the early hooks create belongs to that scene.
  void Start(std::string sceneName = {}, const SceneBuilder& build = {});

  /// Lets `length` pass, then runs: the main queue, starts, the fixed steps that are due, updates, routines and delayed
  /// calls, late updates, and end-of-frame routines. Last it frees what was destroyed. Throws `InvalidOperationError`
  /// inside a frame.
  void Frame(TimeSpan length);

  /// Only a change is passed on.
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  bool IsPaused() const { return paused_; }
  bool IsFocused() const { return focused_; }

  /// Asks the host to end the program after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool IsQuitRequested() const { return quitRequested_; }

  /// Tells components and subscribers, once, that the program is ending.
  void Quit();

  // The scene.

  const std::string& SceneName() const { return sceneName_; }

  /// Destroys, at once, every tree that is neither kept across scenes nor dormant, and builds the next scene. What
  /// `build` throws reaches the caller. Inside another load it waits a frame, so `build` must own its data.
  void LoadScene(std::string name, const SceneBuilder& build = {});

  /// The objects without a parent, oldest first. Dormant trees are not among them.
  std::vector<Handle<SceneObject>> Roots() const;

  /// An active object by name, or by a path such as "Hub/Agent". The path may begin at any depth, though a root is
  /// preferred; with a leading "/" it must begin at a root.
  Handle<SceneObject> Find(std::string_view path) const;

  template <class T>
  std::vector<Handle<T>> FindComponents(Inactive inactive = Inactive::Skip) const {
    std::vector<Handle<T>> found;
    ForEachObject(inactive, [&](const SceneObject& object) { object.Collect(found); });
    return found;
  }

  template <class T>
  Handle<T> FindComponent(Inactive inactive = Inactive::Skip) const {
    const auto found = FindComponents<T>(inactive);
    return found.empty() ? Handle<T>() : found.front();
  }

  /// `SceneObject::Send` to the object that `Find` gives. False when there is no such object or no receiver on it.
  bool Send(std::string_view path, std::string_view method, std::string_view text = {}) const;

  /// Changes whenever an object or component is added, destroyed, moved, reordered or switched on or off, so that
  /// layout and painting can skip the frames in which nothing happened.
  std::uint64_t SceneRevision() const;

  // Work that belongs to no component, and so ends only with the engine.

  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle CallLater(TimeSpan delay, std::function<void()> action);

 private:
  friend class internal::World;

  void ForEachObject(Inactive inactive, const std::function<void(const SceneObject&)>& visit) const;
  void NotifyComponents(const std::function<void(Component&)>& notify) const;
  void BuildScene(std::string name, const SceneBuilder& build);

  EngineEvents& events_;
  GameTime& time_;
  std::unique_ptr<internal::World> world_;
  std::string sceneName_;
  std::atomic<bool> quitRequested_ = false;
  bool started_ = false;
  bool inFrame_ = false;
  bool paused_ = false;
  bool focused_ = true;
  bool quit_ = false;
};

}  // namespace Orvalis
