#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "orvalis/base/json/value.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "orvalis/platform/ui/widgets/button.h"

namespace Orvalis::Services::Core {

/// Lists the agreements: first one entry for all that the player consented to, which opens the host's privacy window,
/// then one for each of the others, which opens its page. Main thread only.
class PrivacySumWindow final : public Component {
 public:
  using Callback = std::function<void()>;

  /// Creates it, hidden, from the template "Prefabs/PrivacySumWindow" if there is none. None, with an error in the log,
  /// if the template is missing.
  static Handle<PrivacySumWindow> Instance();

  /// A given parent keeps the window's own layout. Its close button runs `callback` and destroys the window.
  void Show(const Handle<SceneObject>& parent = {}, int sortingOrder = 0, Callback callback = {});

 private:
  void OnWake() override;
  void OnStart() override;

  void List(const json::Array& agreements);
  void Close();

  Handle<ui::Text> title_;
  Handle<ui::Image> background_;
  Handle<ui::Button> item_;
  Handle<ui::Image> itemImage_;
  Handle<ui::Text> itemText_;
  Handle<ui::Button> close_;
  Handle<ui::Image> closeImage_;
  Handle<ui::Canvas> canvas_;
  Callback callback_;
  std::optional<json::Value> record_;
  std::vector<json::Value> authorized_;
  std::vector<json::Value> others_;
};

}  // namespace Orvalis::Services::Core
