// The platform layer: components, templates, clicks and stored values.
#include "docs/examples/platform.h"

#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/device/preferences.h"
#include "orvalis/platform/device/protected_storage.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/scene/template.h"

namespace Orvalis::examples {

// [template]
constexpr std::string_view kPanel = R"({"style": "canvas", "Tally": {"label": "Card/Count"}, "children": [
  {"name": "Card", "style": ["card", "column"], "children": [
    {"name": "Count", "style": "title", "Text": {"text": "0"}},
    {"name": "Add", "style": "button", "Button": {"clicked": {"calls": [{"target": "/", "message": "Add"}]}}}]}]})";
// [/template]

Handle<SceneObject> BuildPanel() {
  // [build]
  ComponentRegistry::Current().Register<Tally>("Tally");
  // RequireResource comes first because the template's named styles, such as "card" and "title",
  // are looked up in this theme.
  const auto theme = Theme::Parse(assets::RequireResource<assets::TextAsset>("theme")->Text(), "theme.json");
  // Tally must be registered before this, as the template names it. The label path "Card/Count"
  // binds its text, so the first "Add" message changes "0" to "1".
  const Handle<SceneObject> prototype = LoadTemplate(kPanel, "Panel.json", theme);
  const Handle<SceneObject> panel = Instantiate(prototype);
  // Only after Instantiate, which needs the prototype; the panel is what the caller keeps.
  prototype->Destroy();
  // [/build]
  return panel;
}

std::optional<std::string> StoreSettings() {
  // [storage]
  preferences::SetInt("Volume", 7);                       // Stored in the clear.
  protected_storage::Set("CloudSaveToken", "s3cr3t-42");  // AES-GCM under this device's key.
  // Comes after the volume is set, so that the save includes it.
  preferences::Save();
  // An empty optional goes to the caller as it is.
  const std::optional<std::string> token = protected_storage::Get("CloudSaveToken");
  // [/storage]
  return token;
}

}  // namespace Orvalis::examples
