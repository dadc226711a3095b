// The platform layer: a component of the game's own, and the calls that the platform guide shows.
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "orvalis/base/json/json.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/ui/graphics/text.h"

namespace Orvalis::examples {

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

/// Registers Tally and builds a panel that holds one, styled by the library's theme. Its button is
/// "Panel/Card/Add".
Handle<SceneObject> BuildPanel();

/// Stores a volume among the preferences and a token in protected storage, and reads the token back.
std::optional<std::string> StoreSettings();

}  // namespace Orvalis::examples
