// A game-logic module, built against the installed package as a game builds one. What crosses into it from the library
// keeps its identity: a failure that the library throws is caught by its type, and a component that the library makes
// for a name that the host registered is reached by its class. The entry point throws if either fails.
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "orvalis/base/error.h"
#include "orvalis/platform/hot_update/module_entry.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/ui/graphics/text.h"

ORVALIS_MODULE_ENTRY() {
  using namespace Orvalis;
  // The host's registry, if the module shares the runtime's slots.
  const ComponentRegistry& registry = ComponentRegistry::Current();
  if (!registry.Has("Text")) throw std::runtime_error("the module has a registry of its own");

  try {
    registry.Get("NoSuchComponent");
    throw std::runtime_error("the registry gave a class that no one registered");
  } catch (const KeyNotFoundError& error) {
    // Equal names would do for the match; one type identity for both sides needs the library's to be exported.
    if (&typeid(error) != &typeid(KeyNotFoundError)) throw std::runtime_error("the library's failure has another type");
  }

  const std::unique_ptr<Component> made = registry.Get("Text").Class->Create();
  if (!dynamic_cast<ui::Text*>(made.get())) throw std::runtime_error("the library's Text is no ui::Text here");
  if (&typeid(*made) != &typeid(ui::Text)) throw std::runtime_error("the library's Text has another type");
}
