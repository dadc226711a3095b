/*
 * Short forwards to the engine on handles of scene objects and components, the setters returning
 * the handle they were given so that calls chain. In the first two classes a component overload
 * acts on the whole object that owns the component, except for enabling and disabling, which touch
 * the component alone. The templates of `ObjectExtension` take either kind: `ObjectOf` finds the
 * object for names and scene loads, while destruction goes to the handle's own target. The forms
 * named `Gracefully` test the handle first; the plain ones use it as it is.
 */
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/time/time_span.h"
#include "orvalis/platform/scene/scene_object.h"

namespace brinnet {

/// Switches components on and off.
class ORVALIS_API BehaviourExtension {
 public:
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> Enable(const Orvalis::Handle<T>& component) {
    component->SetEnabled(true);
    return component;
  }
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> Disable(const Orvalis::Handle<T>& component) {
    component->SetEnabled(false);
    return component;
  }
};

/// Scene objects, directly or through one of their components.
class ORVALIS_API SceneObjectExtension {
 public:
  using Object = Orvalis::Handle<Orvalis::SceneObject>;

  static Object Show(const Object& sceneObject) {
    sceneObject->SetActive(true);
    return sceneObject;
  }
  static Object Hide(const Object& sceneObject) {
    sceneObject->SetActive(false);
    return sceneObject;
  }
  // Switches the whole object that the component sits on, where `Enable` would switch just the
  // component.
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> Show(const Orvalis::Handle<T>& component) {
    component->Object().SetActive(true);
    return component;
  }
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> Hide(const Orvalis::Handle<T>& component) {
    component->Object().SetActive(false);
    return component;
  }

  static Object Layer(const Object& sceneObject, int layer) {
    sceneObject->SetLayer(layer);
    return sceneObject;
  }
  /// Throws `ArgumentOutOfRangeError` for a name that no layer has.
  static Object Layer(const Object& sceneObject, std::string_view layerName);
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> Layer(const Orvalis::Handle<T>& component, int layer) {
    // Wraps the owner in a handle so that the object overload does the work. `Object` is no handle
    // of a component, so the call cannot come back to this template.
    Layer(Object(component->Object()), layer);
    return component;
  }
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> Layer(const Orvalis::Handle<T>& component, std::string_view layerName) {
    Layer(Object(component->Object()), layerName);
    return component;
  }

  // Goes to the owner. `DestroySelf` on the same handle would call the component's own `Destroy`
  // instead.
  template <std::derived_from<Orvalis::Component> T>
  static void DestroySceneObj(const Orvalis::Handle<T>& component) {
    component->Object().Destroy();
  }
  /// Nothing if the component is gone.
  template <std::derived_from<Orvalis::Component> T>
  static void DestroySceneObjGracefully(const Orvalis::Handle<T>& component) {
    if (component) DestroySceneObj(component);
  }
  /// After `delay` seconds of game time.
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> DestroySceneObjAfterDelay(const Orvalis::Handle<T>& component, float delay) {
    component->Object().DestroyAfter(Orvalis::TimeSpan::FromSeconds(delay));
    return component;
  }
  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> DestroySceneObjAfterDelayGracefully(const Orvalis::Handle<T>& component, float delay) {
    // An empty handle is passed back as it came, so a chain that follows must cope with it.
    if (component) DestroySceneObjAfterDelay(component, delay);
    return component;
  }

  template <std::derived_from<Orvalis::Component> T>
  static Orvalis::Handle<T> GetOrAddComponent(const Object& sceneObject) {
    return sceneObject->GetOrAddComponent<T>();
  }
  /// By the name of a class in the `ComponentRegistry`, of exactly that class.
  static Orvalis::Handle<Orvalis::Component> GetOrAddComponent(const Object& sceneObject, std::string_view type);
};

/// Scene objects and components alike.
class ORVALIS_API ObjectExtension {
 public:
  template <class T>
  static Orvalis::Handle<T> Instantiate(const Orvalis::Handle<T>& object) {
    return Orvalis::Instantiate(object);
  }

  /// A component's name is its object's.
  template <class T>
  static Orvalis::Handle<T> Name(const Orvalis::Handle<T>& object, std::string name) {
    // `ObjectOf` makes this work for both kinds of handle; naming a component therefore renames
    // the object that it shares with its other components.
    ObjectOf(object).SetName(std::move(name));
    return object;
  }

  template <class T>
  static void DestroySelf(const Orvalis::Handle<T>& object) {
    object->Destroy();
  }
  template <class T>
  static Orvalis::Handle<T> DestroySelfGracefully(const Orvalis::Handle<T>& object) {
    // The handle returned refers to what was just destroyed, so test it again before using it.
    if (object) object->Destroy();
    return object;
  }
  template <class T>
  static Orvalis::Handle<T> DestroySelfAfterDelay(const Orvalis::Handle<T>& object, float delay) {
    object->DestroyAfter(Orvalis::TimeSpan::FromSeconds(delay));
    return object;
  }
  template <class T>
  static Orvalis::Handle<T> DestroySelfAfterDelayGracefully(const Orvalis::Handle<T>& object, float delay) {
    if (object) DestroySelfAfterDelay(object, delay);
    return object;
  }

  template <class T, class Action>
  static Orvalis::Handle<T> ApplySelfTo(const Orvalis::Handle<T>& object, const Action& action) {
    // Only what can be turned into a `bool`, such as a `std::function` or a function pointer, can
    // be missing. `is_constructible` is needed because the conversion of `std::function` is
    // explicit, which `is_convertible` would not see.
    if constexpr (std::is_constructible_v<bool, const Action&>) {
      if (!action) return object;
    }
    action(object);
    return object;
  }

  template <class T>
  static Orvalis::Handle<T> KeepAcrossSceneLoads(const Orvalis::Handle<T>& object) {
    // For a component this keeps its whole object, since `ObjectOf` leads to the owner.
    ObjectOf(object).KeepAcrossScenes();
    return object;
  }

  /// Empty when it is no `U`.
  template <class U, class T>
  static Orvalis::Handle<U> As(const Orvalis::Handle<T>& object) {
    return object.template As<U>();
  }

 private:
  // Chosen at compile time: a scene object stands for itself, and anything else must offer
  // `Object()`. The reference belongs to the scene, not to the handle, and the handle must not be
  // empty.
  template <class T>
  static Orvalis::SceneObject& ObjectOf(const Orvalis::Handle<T>& object) {
    if constexpr (std::derived_from<T, Orvalis::SceneObject>) {
      return *object;
    } else {
      return object->Object();
    }
  }
};

}  // namespace brinnet
