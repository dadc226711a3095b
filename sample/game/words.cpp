/*
 * Looks up English text in a table held in a slot of the current runtime, and rewrites whole scene
 * trees with the result. The English wording itself is the key, so changing a text in the code or
 * a scene without changing its row leaves it untranslated.
 */
#include "sample/game/words.h"

#include <map>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/json/json.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/dropdown.h"

namespace Orvalis::sample {
namespace {

struct Words {
  /// By English text, then by culture.
  using Table = std::map<std::string, std::map<std::string, std::string>>;

  Table Rows = json::Read<Table>(assets::LoadResource<assets::TextAsset>("words")->Text()).value();
};

}  // namespace

std::string Translate(const std::string& english) {
  const Words::Table& rows = Runtime::Current().Slot<Words>().Rows;
  const auto row = rows.find(english);
  // An unknown text and a known text without this culture both fall back to the English.
  if (row == rows.end()) return english;
  const auto cell = row->second.find(device::CultureName());
  return cell == row->second.end() ? english : cell->second;
}

void TranslateTree(const SceneObject& root) {
  // Inactive objects are included, so panels that open later are already translated.
  for (const auto& label : root.GetComponentsInChildren<ui::Text>(Inactive::Include)) {
    label->SetText(Translate(label->GetText()));
  }
  for (const auto& list : root.GetComponentsInChildren<ui::Dropdown>(Inactive::Include)) {
    std::vector<std::string> options;
    for (const std::string& option : list->Options()) options.push_back(Translate(option));
    list->SetOptions(std::move(options));
  }
}

}  // namespace Orvalis::sample
