#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "orvalis/base/error.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/view_kit/realname_kit.h"

namespace HostRealName::UI {

using Orvalis::Handle;
using Orvalis::SceneObject;

/// Where the real-name views live: one canvas that outlasts scene changes, with each view as a child of its own name,
/// copied from the templates that "RealName/template_adapter" lists. Main thread only.
class HostRealNameUiUtil {
 public:
  static constexpr std::string_view kFolder = "RealName";
  static constexpr std::string_view kCanvasName = "RealNameCanvas";

  /// The active canvas wherever it is, or else a new one at the scene's root. Throws `KeyNotFoundError` without its
  /// template.
  static Handle<SceneObject> GetRealNameCanvas();

  /// The child of `parent` named after `T`, or else a new copy of its template. Throws `KeyNotFoundError` without the
  /// template.
  template <std::derived_from<Orvalis::Component> T>
  static Handle<T> GetRealNameView(const Handle<SceneObject>& parent) {
    const std::string name = Orvalis::view_kit::ViewNameOf<T>();
    for (const auto& child : (*parent).Children()) {
      if (child->Name() == name) return child->template GetOrAddComponent<T>();
    }
    if (Handle<T> made = InstantiateRealNameView<T>(parent)) return made;
    throw Orvalis::KeyNotFoundError("The folder \"RealName\" has no template \"" + name + "\".");
  }

  /// The view `T` on the real-name canvas.
  template <std::derived_from<Orvalis::Component> T>
  static Handle<T> GetView() {
    return GetRealNameView<T>(GetRealNameCanvas());
  }

  /// A new copy of the template of `T`, named after it, under `parent` or at the scene's root; none without the
  /// template.
  template <std::derived_from<Orvalis::Component> T>
  static Handle<T> InstantiateRealNameView(const Handle<SceneObject>& parent = {}) {
    const Handle<SceneObject> source =
        HostCommon::UI::UiUtil::GetViewTemplate(kFolder, Orvalis::view_kit::ViewNameOf<T>());
    if (!source) return {};
    const std::string name = Orvalis::view_kit::ViewNameOf<T>();
    return Orvalis::Instantiate(source, parent, [&](SceneObject& copy) { copy.SetName(name); })
        ->template GetOrAddComponent<T>();
  }
};

}  // namespace HostRealName::UI
