/*
 * Gives a module one entry point to its kit's windows, input fields and view templates, through
 * static functions that hold no state and pass the work on. Functions with a `requires` clause
 * exist for one kit only, so a call through the other kit does not compile. On the template side,
 * `ViewNameOf` ties the steps together: its name finds the template in the adapter, is given to
 * the copy, and is what `GetCommonView` later looks for among a parent's children.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "orvalis/base/type_name.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "orvalis/view_kit/views/kits.h"
#include "orvalis/view_kit/views/templates.h"
#include "orvalis/view_kit/widgets/input_fields.h"
#include "orvalis/view_kit/windows/dialog.h"
#include "orvalis/view_kit/windows/loading.h"

namespace Orvalis::view_kit {

/// The name under which a folder's adapter lists the view `T`: its `kViewName`, or else its class name.
template <class T>
std::string ViewNameOf() {
  if constexpr (requires { T::kViewName; }) {
    return std::string(T::kViewName);
  } else {
    return TypeName<T>();
  }
}

/// A kit's windows in one place, and its input-field operations under each module's own names. Main thread only.
template <class Kit>
struct UiUtil {
  // These two choose which names below can be called. The match is exact, so a kit of any other
  // type would get neither set.
  static constexpr bool kAccount = std::same_as<Kit, AccountKit>;
  static constexpr bool kRealName = std::same_as<Kit, RealNameKit>;

  static constexpr std::string_view uiLoadingPath = Kit::kLoadingTemplate;

  // The window's handle is not passed on. A missing parent throws here, while `HideLoadingWindow`
  // quietly ignores one.
  static void ShowLoadingWindow(const Handle<SceneObject>& parent, float destroyTime = 3) {
    LoadingWindow<Kit>::ShowLoadingWindow(parent, destroyTime);
  }
  static void HideLoadingWindow(const Handle<SceneObject>& parent) { LoadingWindow<Kit>::HideLoadingWindow(parent); }

  static Handle<UIWindowDialog<Kit>> ShowDialogWindow(const Handle<SceneObject>& parent, const std::string& title,
                                                      const std::string& content, std::function<void()> onConfirm,
                                                      std::function<void()> onCancel,
                                                      DialogOption hideConfirmOrCancel = DialogOption::Both) {
    return UIWindowDialog<Kit>::ShowDialog(parent, title, content, std::move(onConfirm), std::move(onCancel),
                                           hideConfirmOrCancel);
  }
  // The type of the buttons picks the overload: plain functions keep the template's captions,
  // while `DialogButton` values bring their own and lead to `ShowNewDialog`. Test the handle
  // before use, as the real-name kit returns none without its template.
  static Handle<UIWindowDialog<Kit>> ShowDialogWindow(const Handle<SceneObject>& parent, const std::string& title,
                                                      const std::string& content, DialogButton onConfirm,
                                                      DialogButton onCancel, DialogOption option = DialogOption::Both) {
    return UIWindowDialog<Kit>::ShowNewDialog(parent, title, content, std::move(onConfirm), std::move(onCancel),
                                              option);
  }

  template <std::derived_from<Component> T>
  static Handle<T> GetOrAddComponent(SceneObject& node) {
    return node.GetOrAddComponent<T>();
  }

  // The account module's names.

  static void SetInputFieldInvisible(ui::InputField& field)
    requires kAccount
  {
    SetInputFieldMasked(field, true);
  }
  static void SetInputFieldVisible(ui::InputField& field)
    requires kAccount
  {
    SetInputFieldMasked(field, false);
  }
  // `length` holds 0 to 255; a larger number is cut to its low eight bits on the way in, so 300
  // would arrive as 44.
  static void LimitInputFieldLength(ui::InputField& field, std::string_view data, std::uint8_t length)
    requires kAccount
  {
    // The namespace must be written out: the member of the same name hides the free function, and
    // a bare call would call itself without end.
    view_kit::LimitInputFieldLength(field, data, length);
  }

  // The real-name module's names.

  static void SetInputFieldPassword(ui::InputField& field)
    requires kRealName
  {
    SetInputFieldMasked(field, true);
  }
  static void SetInputFieldStandard(ui::InputField& field)
    requires kRealName
  {
    SetInputFieldMasked(field, false);
  }

  static Handle<SceneObject> GetViewTemplate(std::string_view adapterPath, std::string_view viewName)
    requires kRealName
  {
    // Qualified for the same reason as in `LimitInputFieldLength`.
    return view_kit::GetViewTemplate(adapterPath, viewName);
  }
  template <class T>
  static Handle<SceneObject> GetViewTemplate(std::string_view adapterPath)
    requires kRealName
  {
    return view_kit::GetViewTemplate(adapterPath, ViewNameOf<T>());
  }

  /// A new copy of the "Common" template of `T`, named after it, under `parent` or at the scene's root; none without
  /// the template.
  template <std::derived_from<Component> T>
  static Handle<T> InstantiateCommonView(const Handle<SceneObject>& parent = {})
    requires kRealName
  {
    const Handle<SceneObject> source = GetViewTemplate<T>("Common");
    if (!source) return {};
    const std::string name = ViewNameOf<T>();
    // Named after `T` so that `GetCommonView` finds this copy next time instead of making another.
    // The component is added if the template lacks it.
    return Instantiate(source, parent, [&](SceneObject& copy) { copy.SetName(name); })->template GetOrAddComponent<T>();
  }

  /// The child of `parent` named after `T`, or else a new one.
  template <std::derived_from<Component> T>
  static Handle<T> GetCommonView(const Handle<SceneObject>& parent)
    requires kRealName
  {
    const std::string name = ViewNameOf<T>();
    // `parent` is dereferenced at once and so must not be empty, unlike in
    // `InstantiateCommonView`, where an empty one means the scene's root. Only direct children
    // count, and the first match wins.
    for (const auto& child : (*parent).Children()) {
      if (child->Name() == name) return child->template GetOrAddComponent<T>();
    }
    // This too gives none if "Common" has no template for `T`.
    return InstantiateCommonView<T>(parent);
  }
};

}  // namespace Orvalis::view_kit
