#include "desktop/window/window.h"

#include <SDL.h>
#include <fmt/core.h>
#include <glm/ext/vector_int4.hpp>

#include <chrono>
#include <thread>

#include "desktop/owned.h"
#include "desktop/paint/painter.h"
#include "desktop/window/input_events.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/ui/host/input.h"

namespace Orvalis::desktop {
namespace {

constexpr std::chrono::microseconds kFramePeriod{16'667};
constexpr int kSmallestSide = 240;

glm::ivec2 ScreenSize() { return {screen::Width(), screen::Height()}; }

void SetHints() {
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SDL assumes a full-screen game otherwise.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

}  // namespace

bool HasDisplay() {
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // SDL falls back on drivers that show nothing.
  const std::string driver = SDL_GetCurrentVideoDriver();
  SDL_Quit();
  return driver == "x11" || driver == "wayland";
}

Window::Window(const std::string& title, Resize resize) : resize_(std::move(resize)), size_(ScreenSize()) {
  SetHints();
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size_.x, size_.y,
                               SDL_WINDOW_RESIZABLE);
  }
  if (!window_) {
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw InvalidOperationError(fmt::format("Could not open a window: {}", reason));
  }
  SDL_SetWindowMinimumSize(window_, kSmallestSide, kSmallestSide);
  SDL_StopTextInput();
}

Window::~Window() {
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void Window::Run() {
  for (auto last = std::chrono::steady_clock::now(); !engine_.IsQuitRequested();) {
    const auto now = std::chrono::steady_clock::now();
    Step(now - std::exchange(last, now));
    std::this_thread::sleep_until(now + kFramePeriod);
  }
}

bool Window::Step(TimeSpan length) {
  TakeEvents();
  engine_.Frame(length);
  FollowScreenSize();
  FollowTextInput();

  const auto list = ui::CurrentDrawList();
  const bool changed = list != painted_ && !engine_.IsPaused();
  if (changed) {
    painted_ = list;
    picture_ = Paint(*list);
  }
  if (std::exchange(exposed_, false) || changed) Show();
  return changed;
}

void Window::TakeEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) {
      engine_.RequestQuit();
    } else if (event.type == SDL_WINDOWEVENT) {
      Take(event.window);
    } else {
      SendToUi(event);
    }
  }
}

void Window::Take(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      size_ = {event.data1, event.data2};
      return resize_(size_.x, size_.y);
    case SDL_WINDOWEVENT_EXPOSED:
      exposed_ = true;
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return engine_.SetFocused(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      return engine_.SetPaused(event.event == SDL_WINDOWEVENT_MINIMIZED);
    default:  // Moves, the pointer entering and leaving, and the like change nothing here.
      return;
  }
}

// The game may turn the screen itself.
void Window::FollowScreenSize() {
  if (ScreenSize() == size_) return;
  size_ = ScreenSize();
  SDL_SetWindowSize(window_, size_.x, size_.y);
}

// An input method listens only while a field does, and shows its candidates beside that field.
void Window::FollowTextInput() {
  const std::optional<ui::Rect> area = ui::TextInputArea();
  if (std::exchange(textInput_, area) == area) return;
  if (!area) return SDL_StopTextInput();
  const glm::ivec4 pixels(area->Min(), area->Size());
  const SDL_Rect rect{pixels.x, pixels.y, pixels.z, pixels.w};
  SDL_SetTextInputRect(&rect);
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void Window::Show() {
  const Owned<SDL_Surface, SDL_FreeSurface> source(SDL_CreateRGBSurfaceWithFormatFrom(
      picture_.Pixels.data(), picture_.Width, picture_.Height, 32, picture_.Width * 4, SDL_PIXELFORMAT_XRGB8888));
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) throw InvalidOperationError(fmt::format("Could not draw in the window: {}", SDL_GetError()));
  SDL_BlitSurface(source.get(), nullptr, target, nullptr);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace Orvalis::desktop
