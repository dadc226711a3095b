#pragma once

#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/control.h"

namespace Orvalis::ui {

/// One choice out of a list that opens over everything else on its canvas.
///
/// The open list is a clone of the inactive "template" node, a scroll view, and is the dropdown's child "List". The
/// "item" node inside it stays first among its siblings, inactive, and is followed by its clones "Item 0", "Item 1" and
/// so on. Each shows its option in its first text, and the chosen one has its child "Checkmark" active.
class ORVALIS_API Dropdown : public Control {
 public:
  static constexpr int kNone = -1;

  /// For every real change of `Value`, by the player or by `SetValue`.
  Event<void(int index)> Changed;

  const std::vector<std::string>& Options() const { return options_; }
  /// Closes the list. A value that is no longer an option becomes 0, without `Changed`.
  void SetOptions(std::vector<std::string> options);

  /// An index into `Options`, or `kNone`. 0 while there are no options.
  int Value() const { return value_; }
  /// An index beyond the last option means the last, and a negative one `kNone`.
  void SetValue(int index);

  bool IsOpen() const { return static_cast<bool>(list_); }
  /// Takes the focus. Does nothing without options.
  void Open();
  void Close();

 protected:
  void Activate() override { IsOpen() ? Close() : Open(); }
  bool OnKey(Key key) override;
  void OnFocusChanged() override;
  void OnEnable() override { Show(); }
  void OnDisable() override;

 private:
  int Count() const { return static_cast<int>(options_.size()); }
  void Lift(SceneObject& node) const;
  void CreateBlocker();
  void CreateList();
  void PlaceList();
  void RevealChosen();
  void Show();

  std::vector<std::string> options_;
  int value_ = 0;
  Handle<Text> label_;
  Handle<SceneObject> template_;
  Handle<SceneObject> item_;

  Handle<SceneObject> list_;
  Handle<SceneObject> blocker_;
  std::vector<Handle<SceneObject>> rows_;

 public:
  static constexpr auto kFields =
      std::tuple_cat(Control::kFields,
                     std::tuple{json::Field("options", &Dropdown::options_), json::Field("value", &Dropdown::value_),
                                json::Field("label", &Dropdown::label_), json::Field("template", &Dropdown::template_),
                                json::Field("item", &Dropdown::item_)});
};

}  // namespace Orvalis::ui
