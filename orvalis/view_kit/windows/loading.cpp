/*
 * Shows, times and removes the loading window that a parent may have. `ShowLoadingWindow` reuses a
 * direct child with the window's name or copies the kit's template, then passes the seconds to
 * `ShowView`, which starts the kit's kind of timer afresh. `HideLoadingWindow` and the routine
 * `CloseAfter` both end in `HideView`, which destroys the whole object, so the next call to show
 * one starts from the template again.
 */
#include "orvalis/view_kit/windows/loading.h"

#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/view_kit/views/kits.h"
#include "orvalis/view_kit/views/templates.h"
#include "orvalis/view_kit/widgets/auto_destroy.h"
#include "orvalis/view_kit/widgets/simple_animator.h"
#include "orvalis/view_kit/windows/internal/arguments.h"

namespace Orvalis::view_kit {
namespace {

// Looks at direct children only and takes the first match; an empty handle means that there is
// none.
Handle<SceneObject> ChildNamed(const SceneObject& parent, std::string_view name) {
  for (const auto& child : parent.Children()) {
    if (child->Name() == name) return *child;
  }
  return {};
}

}  // namespace

template <class Kit>
Handle<LoadingWindow<Kit>> LoadingWindow<Kit>::ShowLoadingWindow(const Handle<SceneObject>& parent, float destroyTime) {
  if (!parent) throw MissingObjectError("A loading window needs a parent.");
  Handle<LoadingWindow> window;
  if (const Handle<SceneObject> present = ChildNamed(*parent, kViewName)) {
    // It keeps its place among its siblings.
    window = present->GetOrAddComponent<LoadingWindow>();
  } else {
    // The copy must bear this name, since later calls find the window by it; under another name
    // each call would add one more.
    const Handle<SceneObject> copy = Instantiate(KitTemplates<Kit>::Require(KitWindow::Loading), parent,
                                                 [](SceneObject& node) { node.SetName(std::string(kViewName)); });
    window = copy->GetOrAddComponent<LoadingWindow>();
  }
  window->ShowView({destroyTime});
  return window;
}

template <class Kit>
void LoadingWindow<Kit>::HideLoadingWindow(const Handle<SceneObject>& parent) {
  if (!parent) return;
  if (const Handle<SceneObject> present = ChildNamed(*parent, kViewName)) {
    if (const auto window = present->GetComponent<LoadingWindow>()) {
      window->HideView();
    } else {
      // A child that has the name but no `LoadingWindow` component goes as well.
      present->Destroy();
    }
  }
}

template <class Kit>
void LoadingWindow<Kit>::InitView() {
  if constexpr (!Kit::kLoadingSprites.empty()) {
    const auto animator = this->Object().template GetOrAddComponent<SimpleAnimator>();
    // If the frames do not load, the animator keeps the sprites it already has.
    if (const auto frames = KitTemplates<Kit>::template Load<LoadingSprites>(Kit::kLoadingSprites)) {
      animator->Sprites() = frames->loadingSprites;
    }
    if (const Handle<SceneObject> image = this->Object().Find("Image")) {
      animator->SetImage(image->GetComponent<ui::Image>());
    }
    animator->SetRepeat(true);
    animator->SetInterval(0.1f);
    animator->RunAnim();
  }
  BaseUIView<Kit>::InitView();
}

template <class Kit>
void LoadingWindow<Kit>::ShowView(const ViewArguments& objects) {
  const float seconds = SecondsArgument(objects, 0).value_or(3);
  if constexpr (Kit::kLoadingUsesAutoDestroy) {
    const auto timer = this->Object().template GetOrAddComponent<AutoDestroy>();
    timer->CancelDestroy();
    timer->SetDestroyTime(seconds);
    timer->OnTaken();
  } else {
    // Without this, the earlier routine would still close the window at its own time: shown for 3
    // seconds and again 2 seconds later, it would go after 1 more second, not 3.
    routine_.Stop();
    routine_ = this->StartRoutine(CloseAfter(seconds));
  }
}

template <class Kit>
void LoadingWindow<Kit>::HideView(const ViewArguments&) {
  this->Switch(false, false);
  this->Object().Destroy();
}

template <class Kit>
Routine LoadingWindow<Kit>::CloseAfter(float seconds) {
  co_await Wait::Seconds(seconds);
  HideView();
}

template class LoadingWindow<AccountKit>;
template class LoadingWindow<RealNameKit>;

}  // namespace Orvalis::view_kit
