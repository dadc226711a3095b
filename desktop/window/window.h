#pragma once

#include <glm/ext/vector_int2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/paint/picture.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/host/draw_list.h"

struct SDL_Window;
struct SDL_WindowEvent;

namespace Orvalis::desktop {

/// Whether a window would be seen by anyone.
bool HasDisplay();

/// The device's screen as a desktop window. The mouse is the finger, Escape is the back button, F1 opens the developer
/// options, a minimised window is a paused application, and another shape turns the screen. One at a time, on the main
/// thread.
class Window {
 public:
  /// Gives the device's screen the window's new size.
  using Resize = std::function<void(int width, int height)>;

  /// Opens as large as the screen of the runtime's device. Throws `InvalidOperationError` if it cannot.
  Window(const std::string& title, Resize resize);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  /// Runs some sixty frames a second, asleep in between, until the window is closed or the game asks to quit.
  void Run();

  /// Passes on the input that is waiting, runs one frame, and shows the result. False if that needed no painting.
  bool Step(TimeSpan length);

 private:
  void TakeEvents();
  void Take(const SDL_WindowEvent& event);
  void FollowScreenSize();
  void FollowTextInput();
  void Show();

  Engine& engine_ = Engine::Current();
  Resize resize_;
  SDL_Window* window_ = nullptr;
  glm::ivec2 size_;
  std::optional<ui::Rect> textInput_;
  std::shared_ptr<const ui::DrawList> painted_;
  Picture picture_;
  bool exposed_ = false;
};

}  // namespace Orvalis::desktop
