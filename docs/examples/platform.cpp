// The platform layer: components, templates, clicks and stored values.
#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/device/preferences.h"
#include "orvalis/platform/device/protected_storage.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/scene/template.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "sandbox/player/player.h"
#include "tests/support/test_engine.h"

namespace Orvalis::examples {
namespace {

// [component]
/// Counts the "Add" messages that reach it, and shows the count on a label.
class Tally : public Component {
 public:
  int Count() const { return count_; }

 private:
  void Add() { label_->SetText(std::to_string(++count_)); }

  Handle<ui::Text> label_;
  int count_ = 0;

 public:
  // What a template may set, and which messages it may send.
  static constexpr auto kFields = std::tuple{json::Field("label", &Tally::label_)};
  static constexpr auto kMessages = std::tuple{Message("Add", &Tally::Add)};
};
// [/component]

// [template]
constexpr std::string_view kPanel = R"({"style": "canvas", "Tally": {"label": "Card/Count"}, "children": [
  {"name": "Card", "style": ["card", "column"], "children": [
    {"name": "Count", "style": "title", "Text": {"text": "0"}},
    {"name": "Add", "style": "button", "Button": {"clicked": {"calls": [{"target": "/", "message": "Add"}]}}}]}]})";
// [/template]

Handle<SceneObject> BuildPanel() {
  // [build]
  ComponentRegistry::Current().Register<Tally>("Tally");
  const auto theme = Theme::Parse(assets::RequireResource<assets::TextAsset>("theme")->Text(), "theme.json");
  const Handle<SceneObject> prototype = LoadTemplate(kPanel, "Panel.json", theme);
  const Handle<SceneObject> panel = Instantiate(prototype);
  prototype->Destroy();
  // [/build]
  return panel;
}

TEST(PlatformGuide, BuildsAPanelFromATemplateAndCountsItsClicks) {
  test::TestEngine engine;
  sandbox::Player player([&] { engine.Frame(); });
  const Handle<SceneObject> panel = BuildPanel();
  engine.Frame();

  player.Click("Panel/Card/Add");
  player.Click("Panel/Card/Add");
  EXPECT_EQ(panel->GetComponent<Tally>()->Count(), 2);
  EXPECT_EQ(panel->Find("Card/Count")->GetComponent<ui::Text>()->GetText(), "2");
}

TEST(PlatformGuide, KeepsASecretEncipheredAmongThePreferences) {
  test::TestEngine engine;
  // [storage]
  preferences::SetInt("Volume", 7);                       // Stored in the clear.
  protected_storage::Set("CloudSaveToken", "s3cr3t-42");  // AES-GCM under this device's key.
  preferences::Save();
  const std::optional<std::string> token = protected_storage::Get("CloudSaveToken");
  // [/storage]
  EXPECT_EQ(token, "s3cr3t-42");
  EXPECT_EQ(preferences::GetInt("Volume"), 7);
  EXPECT_THAT(io::ReadTextFile(preferences::FilePath()), testing::Not(testing::HasSubstr("s3cr3t")));
}

}  // namespace
}  // namespace Orvalis::examples
