#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"

namespace Orvalis {

/// What the engine tells the layers that are not components. These belong to the runtime, so anyone may subscribe
/// before there is an engine. They are raised on the main thread; a handler that throws is logged and the rest run.
struct ORVALIS_API EngineEvents {
  static EngineEvents& Current();

  /// The start hooks: `Engine::Start` raises each once.
  Event<> BeforeFirstScene;
  Event<> AfterFirstScene;

  Event<void(const std::string& name)> SceneLoaded;

  /// After the main queue and before any component: the moment for input.
  Event<> FrameBegan;
  /// After the late updates and before the routines that wait for the end of the frame: the moment for layout.
  Event<> LateUpdated;

  /// Each follows the components' own handlers, so what those wrote can be saved.
  Event<void(bool paused)> PauseChanged;
  Event<void(bool focused)> FocusChanged;
  Event<> Quitting;
  /// The last object has been destroyed.
  Event<> Ended;
};

}  // namespace Orvalis
