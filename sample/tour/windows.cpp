/*
 * Finds the windows that are drawn on the screen and reports the first that nothing accounts for.
 * `Begin` clears what the last step noticed and allowed, `Notice` and `Allow` fill it for the new
 * one, and `Unexpected` closes the step by putting each shown window to `Knows`. What was known at
 * that point carries over to the next step in `known_`.
 */
#include "sample/tour/windows.h"

#include <fmt/core.h>

#include <algorithm>

#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "orvalis/view_kit/views/base_ui_view.h"
#include "orvalis/view_kit/windows/dialog.h"
#include "orvalis/view_kit/windows/loading.h"
#include "orvalis/view_kit/windows/toast.h"

namespace Orvalis::sample {
namespace {

using view_kit::AccountKit;
using view_kit::RealNameKit;

/// The real-name module's views all come up when its logic asks; of the account module's only the dialogs do, and
/// the rest are where the player went.
std::vector<Handle<SceneObject>> ShownWindows() {
  std::vector<Handle<SceneObject>> windows;
  const Engine& engine = Engine::Current();
  for (const auto& view : engine.FindComponents<view_kit::BaseUIView<RealNameKit>>()) {
    if (view->Object().GetComponent<view_kit::UITempMsg<RealNameKit>>() ||
        view->Object().GetComponent<view_kit::LoadingWindow<RealNameKit>>()) {
      continue;
    }
    windows.emplace_back(view->Object());
  }
  for (const auto& dialog : engine.FindComponents<view_kit::UIWindowDialog<AccountKit>>()) {
    windows.emplace_back(dialog->Object());
  }
  // Runs over both modules' windows at once, so a view that exists but is not drawn is left out.
  std::erase_if(windows, [](const Handle<SceneObject>& window) { return !ui::IsDrawn(*window); });
  return windows;
}

std::string TextsOf(const SceneObject& window) {
  std::string texts;
  for (const auto& text : window.GetComponentsInChildren<ui::Text>()) {
    if (!text->IsEnabled() || !ui::IsDrawn(text->Object())) continue;
    const std::string shown = text::FromCodePoints(text->Shown().Characters);
    if (shown.empty()) continue;
    texts += (texts.empty() ? "\"" : " | \"") + shown + "\"";
  }
  return texts.empty() ? "no text" : texts;
}

}  // namespace

void WindowWatch::Begin() {
  noticed_.clear();
  allowed_.clear();
}

bool WindowWatch::Knows(const SceneObject& window) const {
  const auto same = [&](const Handle<SceneObject>& known) { return known.Get() == &window; };
  // An empty handle among the noticed nodes matches no window.
  const auto within = [&](const Handle<SceneObject>& node) { return node && node->IsWithin(window); };
  // The added slashes make whole names match: "Shop/Dialog" fits a window at "Main/Shop/Dialog",
  // but not one at "Main/BigShop/Dialog".
  const auto named = [&](const std::string& path) { return ("/" + window.Path()).ends_with("/" + path); };
  return std::ranges::any_of(known_, same) || std::ranges::any_of(noticed_, within) ||
         std::ranges::any_of(allowed_, named);
}

std::optional<std::string> WindowWatch::Unexpected() {
  std::vector<Handle<SceneObject>> known;
  std::optional<std::string> unexpected;
  for (const Handle<SceneObject>& window : ShownWindows()) {
    if (Knows(*window)) {
      known.push_back(window);
    } else if (!unexpected) {
      // Only the first is described, but the loop goes on so that `known` gathers all the known
      // windows still shown. The reported one stays unknown, so a later call can report it again.
      unexpected = fmt::format("\"{}\" showing {}", window->Path(), TextsOf(*window));
    }
  }
  // A window that has closed is known no more, should it come up again.
  known_ = std::move(known);
  return unexpected;
}

}  // namespace Orvalis::sample
