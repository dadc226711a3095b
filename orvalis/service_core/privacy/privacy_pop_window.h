#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/json/value.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "orvalis/platform/ui/widgets/button.h"

namespace Orvalis::Services::Core {

struct HyperlinkInfo;
class OrvalisHyperlinkText;

/// The consent window: the record's texts, with each agreement's name a link to its page. A first-time player may
/// agree or refuse, which quits; one who agreed before may close it or withdraw. Main thread only.
class ORVALIS_API PrivacyPopWindow final : public Component {
 public:
  using Callback = std::function<void()>;

  /// Creates it, hidden, from the template "Prefabs/PrivacyPopWindow" if there is none. None, with an error in the log,
  /// if the template is missing.
  static Handle<PrivacyPopWindow> Instance();

  /// A given parent keeps the window's own layout. `callback` runs when the player closes or withdraws.
  void Show(const Handle<SceneObject>& parent = {}, int sortingOrder = 0, Callback callback = {});
  void SetHyperLinkColor(ui::Color color);

  /// The page's text, fetched with the agreement client's HTTP client; none for another status than 200 or any
  /// failure. The session's token goes only to the backend's own origin.
  static Task<std::optional<std::string>> GetHTMLString(std::string url);

  /// Each agreement's name becomes a link to its URL: the longest name first, in one pass over `text`.
  static std::string ParseTextToHyperLinkText(std::string_view text, const json::Value& agreements);

 private:
  struct Option {
    Handle<ui::Button> Button;
    Handle<ui::Text> Caption;
  };

  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

  Option Wire(std::string_view path, void (PrivacyPopWindow::*clicked)());
  void Fill(const json::Value& modalConfig);
  void OnAgree();
  void OnRefuse();
  void OnCancel();
  void OnReset();
  void OnLinkClicked(const HyperlinkInfo& link);
  void RunCallback() const;

  Handle<ui::Text> title_;
  Option agree_, refuse_, cancel_, reset_;
  Handle<OrvalisHyperlinkText> content_;
  Handle<ui::Canvas> canvas_;
  std::optional<json::Value> record_;
  json::Value modalConfig_;
  Callback callback_;
};

}  // namespace Orvalis::Services::Core
