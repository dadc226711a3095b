#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::desktop {

/// The developer options of `options::OptionPanel::Current()` in a window over everything else: the categories down
/// the left, the buttons of the chosen one beside them. A click on a button presses its option, and the window stays
/// open. It lists the options as they were when it opened. Main thread only.
class OptionPanelView final : public Component {
 public:
  /// Opens the window, or gives the one that is open; a host calls it, say, from a key of its own.
  static Handle<OptionPanelView> Open();

  /// Shows the buttons of that category; one that is not listed changes nothing.
  void Choose(std::string_view category);
  /// Empty when there are no options.
  const std::string& Chosen() const { return chosen_; }
  const std::vector<std::string>& Categories() const { return categories_; }

  void Close() { Object().Destroy(); }

 private:
  struct Button {
    std::string Category;
    std::string Label;
    std::function<void()> Press;
  };

  void OnWake() override;
  void OnDestroy() override;
  void ListCategories();
  void ListButtons();

  std::vector<Button> buttons_;
  std::vector<std::string> categories_;
  std::vector<Handle<SceneObject>> categoryRows_;
  std::vector<Handle<SceneObject>> optionRows_;
  std::string chosen_;
};

}  // namespace Orvalis::desktop
