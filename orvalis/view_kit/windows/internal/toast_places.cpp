#include "orvalis/view_kit/windows/internal/toast_places.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "orvalis/platform/ui/layout/layout.h"
#include "orvalis/platform/ui/layout/rectangle.h"

namespace Orvalis::view_kit {
namespace {

/// A toast on the screen as it would rest at some height, in the middle.
struct Box {
  ui::Rect Area;
  float PixelsPerUnit = 1;
};

Box BoxAt(const ui::Rectangle& area, float y) {
  Box box{area.ScreenBounds()};
  if (const float height = area.Size().y; height > 0) box.PixelsPerUnit = box.Area.Height / height;
  const Vector2 now = area.AnchoredPosition();
  box.Area.X -= now.x * box.PixelsPerUnit;
  box.Area.Y += (y - now.y) * box.PixelsPerUnit;
  return box;
}

/// Moves `box` down past whatever of `taken` it meets. It only goes down, so it meets each at most once.
void MoveBelow(ui::Rect& box, const std::vector<ui::Rect>& taken) {
  for (bool moved = true; moved;) {
    moved = false;
    for (const ui::Rect& other : taken) {
      if (!box.Overlaps(other)) continue;
      box.Y = other.Y - box.Height;
      moved = true;
    }
  }
}

/// The band's pixels count as units of the canvas.
float FirstPlace(float notchFactor) {
  const ScreenState screen = screen::State();
  if (screen.Orientation != ScreenOrientation::Portrait) return 0;
  const int band = screen.Height - (screen.SafeArea.Y + screen.SafeArea.Height);
  const float half = std::abs(static_cast<float>(band)) / 2;
  return half < 0.00001f ? 0 : -notchFactor * half;
}

/// The title of the window in front of those that the toast is drawn over.
std::optional<ui::Rect> TitleBeneath(const SceneObject& toast) {
  const Handle<SceneObject> heading = ui::FrontHeadingBeneath(toast);
  const auto area = heading ? heading->GetComponent<ui::Rectangle>() : nullptr;
  return area ? std::optional(area->ScreenBounds()) : std::nullopt;
}

}  // namespace

ToastPlaces& ToastPlaces::Current() { return Runtime::Current().Slot<ToastPlaces>(); }

void ToastPlaces::Add(Handle<SceneObject> toast, float notchFactor, std::function<void()> drop) {
  arrangedIn_ = -1;
  const auto known = std::ranges::find(toasts_, toast, &Toast::Node);
  if (known != toasts_.end()) toasts_.erase(known);
  toasts_.push_back({std::move(toast), notchFactor, std::move(drop)});
}

std::optional<float> ToastPlaces::PlaceOf(const SceneObject& toast) {
  if (arrangedIn_ != GameTime::Current().FrameCount()) Arrange();
  const auto found = std::ranges::find(toasts_, &toast, [](const Toast& each) { return each.Node.Get(); });
  return found == toasts_.end() ? std::nullopt : std::optional(found->Place);
}

void ToastPlaces::Arrange() {
  arrangedIn_ = GameTime::Current().FrameCount();
  ui::UpdateLayout();
  std::erase_if(toasts_, [](const Toast& toast) { return !toast.Node; });
  std::vector<ui::Rect> taken;
  const auto bottom = static_cast<float>(screen::SafeArea().Y);

  // The newest takes the top, so that it slides in past no other. An older one slides out past the newer ones, but
  // beneath them, as they were made after it.
  for (auto toast = toasts_.rbegin(); toast != toasts_.rend(); ++toast) {
    toast->Place = FirstPlace(toast->NotchFactor);
    const auto area = toast->Node->GetComponent<ui::Rectangle>();
    // One that does not show, as under a hidden canvas, is in nobody's way.
    if (!area || !ui::IsDrawn(*toast->Node)) continue;
    const Box first = BoxAt(*area, toast->Place);
    ui::Rect box = first.Area;
    std::vector<ui::Rect> inTheWay = taken;
    if (const auto title = TitleBeneath(*toast->Node)) inTheWay.push_back(*title);
    MoveBelow(box, inTheWay);
    if (box.Y < bottom) {
      if (toast != toasts_.rbegin()) {
        // Rather than push the older ones off the screen, the oldest goes before its time.
        const std::function<void()> drop = std::move(toasts_.front().Drop);
        toasts_.erase(toasts_.begin());
        if (drop) drop();
        Arrange();
        return;
      }
      // Without room below the title, the newest keeps the top.
      box = first.Area;
    }
    toast->Place += (box.Y - first.Area.Y) / first.PixelsPerUnit;
    taken.push_back(box);
  }
}

}  // namespace Orvalis::view_kit
