// A game-logic module, built against the installed package as a game builds one. What crosses into it from the library
// keeps its identity: a failure that the library throws is caught by its type, and a component that the library makes
// for a name that the host registered is reached by its class. A component of its own binds its parts from a table,
// which runs the library's inline code in the module. The entry point throws if any of it fails.
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeinfo>

#include "orvalis/base/error.h"
#include "orvalis/platform/hot_update/module_entry.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/scene/parts.h"
#include "orvalis/platform/ui/graphics/text.h"

namespace {

/// A sign on a board and a post, of which its template has only the board.
class Sign : public Orvalis::Component {
 public:
  void Bind() {
    static constexpr auto kParts =
        std::tuple{Orvalis::Part("Board", &Sign::board_), Orvalis::Part("Post", &Sign::post_)};
    Orvalis::BindParts(*this, kParts);
  }

  bool HasBoard() const { return static_cast<bool>(board_); }

 private:
  Orvalis::Handle<Orvalis::SceneObject> board_;
  Orvalis::Handle<Orvalis::SceneObject> post_;
};

}  // namespace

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

  const Handle<SceneObject> root = SceneObject::CreateDormant("Sign");
  SceneObject::Create("Board", root);
  const Handle<Sign> sign = root->AddComponent<Sign>();
  try {
    sign->Bind();
    throw std::runtime_error("a part that the template lacks was bound");
  } catch (const MissingObjectError& error) {
    if (std::string(error.what()).find("Post") == std::string::npos)
      throw std::runtime_error("the failure names no path");
  }
  if (!sign->HasBoard()) throw std::runtime_error("the part before the missing one was not bound");
  root->Destroy();
}
