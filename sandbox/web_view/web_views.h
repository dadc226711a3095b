#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvalis/platform/web_view/host.h"

namespace Orvalis::sandbox {

/// A script that was handed to a view, and the URL of the page that would have run it.
struct RecordedScript {
  std::string Url;
  std::string Text;

  bool operator==(const RecordedScript&) const = default;
};

/// The web views of a host without a browser: each is a `PageView`. It notes what they are asked to do. Main thread
/// only.
class WebViews final : public web::Host {
 public:
  /// Makes one and gives it to the runtime. Its views are the template "Sandbox/WebView" of the sandbox's resource
  /// folder, which the host adds with `assets::AddResourceRoot`.
  static std::shared_ptr<WebViews> Install();
  /// The installed one.
  static WebViews& Current();

  /// The answer to every script.
  web::ScriptResult ScriptAnswer;
  /// While set, `CreateView` throws `NotSupportedError`, as on a device without a web view.
  bool IsUnavailable = false;

  // What the application has asked for, oldest first.
  std::vector<std::string> RequestedUrls;
  std::vector<RecordedScript> Scripts;
  int CacheClearings = 0;
  int CookieClearings = 0;
  bool UsesPublicDns = false;
  std::optional<std::int32_t> LogLevel;

  Handle<web::View> CreateView(SceneObject& owner, const web::ViewOptions& options) override;
  void SetPublicDns(bool enabled) override { UsesPublicDns = enabled; }
  void ClearCookies() override { ++CookieClearings; }
  void SetLogLevel(std::int32_t level) override { LogLevel = level; }
};

}  // namespace Orvalis::sandbox
