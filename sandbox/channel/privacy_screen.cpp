#include "sandbox/channel/privacy_screen.h"

#include <utility>

#include "orvalis/base/json/parse.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"

namespace Orvalis::sandbox {
namespace {

std::string TextAt(const json::Value& record, std::string_view object, std::string_view member) {
  const json::Value* inner = record.Find(object);
  const json::Value* value = inner ? inner->Find(member) : nullptr;
  return value ? value->Text() : std::string();
}

/// One line for each agreement; a record that does not parse lists none.
std::string ListOf(const json::Value& record) {
  std::string list;
  const json::Value* agreements = record.Find("agreements");
  for (const json::Value& agreement : agreements && agreements->IsArray() ? agreements->AsArray() : json::Array()) {
    const json::Value* name = agreement.Find("name");
    list += (list.empty() ? "" : "\n") + std::string("• ") + (name ? name->Text() : std::string());
  }
  return list;
}

json::Value ParseOrNull(const std::string& record) {
  try {
    return json::Parse(record);
  } catch (const json::Error&) {
    return {};
  }
}

}  // namespace

void PrivacyScreen::Open(const std::string& record, std::function<void()> disagreed) {
  const json::Value parsed = ParseOrNull(record);
  const Handle<SceneObject> root = Instantiate(assets::RequireResource<SceneObject>("Sandbox/PrivacyScreen"));
  const Handle<PrivacyScreen> screen = root->AddComponent<PrivacyScreen>();
  screen->disagreed_ = std::move(disagreed);

  root->Require<ui::Text>("Card/Title")->SetText(TextAt(parsed, "modalConfig", "title"));
  root->Require<ui::Text>("Card/Agreements")->SetText(ListOf(parsed));
  const auto agree = root->Require<ui::Button>("Card/Buttons/Agree");
  const auto disagree = root->Require<ui::Button>("Card/Buttons/Disagree");
  agree->Object().Require<ui::Text>("Text")->SetText(TextAt(parsed, "modalConfig", "agreeButton"));
  disagree->Object().Require<ui::Text>("Text")->SetText(TextAt(parsed, "modalConfig", "exitButton"));

  agree->Clicked += [screen] {
    if (screen) screen->Object().Destroy();
  };
  disagree->Clicked += [screen] {
    if (!screen) return;
    const auto disagreed = std::move(screen->disagreed_);
    screen->Object().Destroy();
    if (disagreed) disagreed();
  };
}

}  // namespace Orvalis::sandbox
