/*
 * Lookups by name for scene objects: a layer name becomes its number, and a class name becomes a
 * component of exactly that class, added where the object has none.
 */
#include "orvalis/framework/extensions/object_extension.h"

#include <typeinfo>

#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/scene/layers.h"

namespace brinnet {

using namespace Orvalis;

SceneObjectExtension::Object SceneObjectExtension::Layer(const Object& sceneObject, std::string_view layerName) {
  // An unknown name goes on as -1, which `SetLayer` refuses.
  sceneObject->SetLayer(layers::Find(layerName).value_or(-1));
  return sceneObject;
}

Handle<Component> SceneObjectExtension::GetOrAddComponent(const Object& sceneObject, std::string_view type) {
  // An instance on no object tells the class apart from its subclasses.
  const auto probe = ComponentRegistry::Current().Get(type).Class->Create();
  // `typeid` gives the dynamic class only through a reference to a polymorphic object.
  const Component& instance = *probe;
  const std::type_info& wanted = typeid(instance);
  for (const auto& component : sceneObject->Components()) {
    const Component& present = *component;
    if (typeid(present) == wanted) return component.get();
  }
  return sceneObject->AddComponent(type);
}

}  // namespace brinnet
