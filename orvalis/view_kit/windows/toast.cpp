/*
 * Makes toasts from a kit's template and takes each through its life. `ShowView` sets the text,
 * registers the toast with `ToastPlaces` and starts `ShowUI`, which slides it in, keeps it for its
 * stay, slides it back and destroys it through `HideView`. The resting height is not stored here
 * but asked of `ToastPlaces` again and again on the way in and during the stay, as toasts of both
 * kits share the screen. `ToastPlaces` can also end a toast early through the callback that it is
 * given.
 */
#include "orvalis/view_kit/windows/toast.h"

#include <algorithm>
#include <cmath>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "orvalis/view_kit/views/kits.h"
#include "orvalis/view_kit/views/templates.h"
#include "orvalis/view_kit/windows/internal/arguments.h"
#include "orvalis/view_kit/windows/internal/toast_places.h"

namespace Orvalis::view_kit {
namespace {

// The kit is part of the type so that each kit has a slot, and so a suppression, of its own.
template <class Kit>
struct Suppression {
  std::function<bool()> Suppressed;
};

template <class Kit>
std::function<bool()>& SuppressionOf() {
  return Runtime::Current().Slot<Suppression<Kit>>().Suppressed;
}

/// A text among what a view was given.
std::string TextArgument(const ViewArguments& objects, std::size_t index) {
  if (index >= objects.size()) return {};
  // The pointer form of `any_cast` gives null for another type instead of throwing. So the string
  // from `ShowMsg` and a plain literal are both read, and other types give an empty text.
  if (const auto* text = std::any_cast<std::string>(&objects[index])) return *text;
  if (const auto* text = std::any_cast<const char*>(&objects[index])) return *text;
  return {};
}

}  // namespace

template <class Kit>
void UITempMsg<Kit>::SetSuppression(std::function<bool()> suppressed) {
  SuppressionOf<Kit>() = std::move(suppressed);
}

template <class Kit>
Handle<UITempMsg<Kit>> UITempMsg<Kit>::ShowTmpMsg(const Handle<SceneObject>& canvas, const std::string& msg,
                                                  float seconds) {
  if (!canvas) throw MissingObjectError("A toast needs a canvas.");
  const Handle<SceneObject> copy = Instantiate(KitTemplates<Kit>::Require(KitWindow::Toast), canvas,
                                               [](SceneObject& node) { node.SetName(std::string(kViewName)); });
  const Handle<UITempMsg> toast = copy->GetOrAddComponent<UITempMsg>();
  copy->MakeLastSibling();
  toast->ShowMsg(msg, seconds);
  return toast;
}

template <class Kit>
void UITempMsg<Kit>::InitView() {
  // A label that is already set, as through the field "text", is kept; the search by name is only
  // for a template without one.
  if (!text_) {
    if (const Handle<SceneObject> label = this->Object().Find("temp_message")) text_ = label->GetComponent<ui::Text>();
  }
  BaseUIView<Kit>::InitView();
}

template <class Kit>
void UITempMsg<Kit>::ShowView(const ViewArguments& objects) {
  // Asked before the toast is registered, so a suppressed one takes no place from the others and
  // starts no routine.
  if (const auto& suppressed = SuppressionOf<Kit>(); suppressed && suppressed()) {
    HideView();
    return;
  }
  if (text_) text_->SetText(TextArgument(objects, 0));
  // This has to come before `ShowUI` runs, which takes the height it finds as the one to slide
  // back to.
  if constexpr (Kit::kToastStartY.has_value()) {
    this->Object().template GetComponent<ui::Rectangle>()->SetAnchoredPosition({0, *Kit::kToastStartY});
  }
  // The callback holds a handle and tests it, as the toast may be gone by the time it is called.
  ToastPlaces::Current().Add(this->Object(), Kit::kToastNotchFactor, [toast = Handle<UITempMsg>(this)] {
    if (toast) toast->HideView();
  });
  // Without seconds the stay is 0, and the toast slides back as soon as it has arrived.
  this->StartRoutine(ShowUI(SecondsArgument(objects, 1).value_or(0)));
  this->Switch(true, false);
}

template <class Kit>
void UITempMsg<Kit>::HideView(const ViewArguments&) {
  this->Switch(false, false);
  this->Object().Destroy();
}

template <class Kit>
Routine UITempMsg<Kit>::ShowUI(float stayTime, float movingTime) {
  ui::Rectangle& area = *this->Object().template GetComponent<ui::Rectangle>();
  const float home = area.AnchoredPosition().y;
  ToastPlaces& places = ToastPlaces::Current();
  // A toast that `ToastPlaces` no longer lists has no place; its present height then serves as the
  // target, so it stays where it is.
  const auto place = [&] { return places.PlaceOf(this->Object()).value_or(area.AnchoredPosition().y); };
  // A toast that comes after this one while it slides in takes the top, and this one heads for its new place.
  co_await Slide(place, movingTime);
  // Others come and go and windows change beneath it while it stays. It follows its place at once, as the windows
  // do, since on the way it would pass over the others or the title.
  const GameTime& clock = GameTime::Current();
  // The stay is counted from the end of the slide in, so 2 seconds with slides of 0.25 make about
  // 2.5 seconds on the screen.
  for (const float leave = clock.UnscaledSeconds() + stayTime; clock.UnscaledSeconds() < leave;) {
    // What rounding leaves is no move, and would only lay the screen out again.
    if (const float target = place(); std::abs(target - area.AnchoredPosition().y) > 0.01f) {
      area.SetAnchoredPosition({0, target});
    }
    co_await Wait::EndOfFrame();
  }
  // The toast is still listed in `ToastPlaces` on its way back, so older ones move up only when it
  // has been destroyed.
  co_await Slide([home] { return home; }, movingTime);
  HideView();
}

template <class Kit>
Routine UITempMsg<Kit>::Slide(std::function<float()> target, float movingTime) {
  ui::Rectangle& area = *this->Object().template GetComponent<ui::Rectangle>();
  const auto moveTo = [&](float y) { area.SetAnchoredPosition({0, y}); };
  const float start = area.AnchoredPosition().y;
  float elapsed = 0;
  // Easing ends by time and not on arrival. With 100 units to go, the first frames leave 93 and
  // then 86.49; at 60 frames a second, 0.25 seconds leave about 31 percent, which the last
  // `moveTo` covers in one step.
  if constexpr (Kit::kToastSlide == ToastSlide::Easing) {
    while (elapsed <= movingTime) {
      elapsed += GameTime::Current().UnscaledDeltaSeconds();
      const float y = area.AnchoredPosition().y;
      moveTo(y + (target() - y) * 0.07f);
      co_await Wait::EndOfFrame();
    }
  } else {
    do {
      co_await Wait::EndOfFrame();
      elapsed += GameTime::Current().UnscaledDeltaSeconds();
      // Measured from the fixed start to wherever the target is now, so a target that moves is
      // still met at the end. From 60 to -20, half the time gives 20. The clamp keeps a long last
      // frame from overshooting.
      moveTo(start + std::clamp(elapsed / movingTime, 0.f, 1.f) * (target() - start));
    } while (elapsed <= movingTime);
  }
  moveTo(target());
}

template class UITempMsg<AccountKit>;
template class UITempMsg<RealNameKit>;

}  // namespace Orvalis::view_kit
