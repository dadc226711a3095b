#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/ui/host/color.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "orvalis/platform/web_view/page_message.h"

/// The in-app web view. A host implements `Host` and the pure members of `View`. Main thread only.
namespace Orvalis::web {

/// What is fixed for the life of a view.
struct ORVALIS_API ViewOptions {
  /// `View::UpdateFrame` fits the view to the screen.
  bool FullScreen = false;
  /// Media may play inside the page, and may start without a gesture.
  bool InlinePlay = false;
  bool AutoPlay = false;
  bool WideViewport = false;
  /// Shown while a page loads.
  bool Spinner = true;
  /// The menu that a long press opens.
  bool Callout = true;
  ui::Color Background = ui::kWhite;
};

struct ORVALIS_API Transition {
  bool Fade = false;
  /// How long a fade takes.
  TimeSpan Length;
  /// Called when the transition is over, unless another one or the view's end comes first.
  std::function<void()> Done;
};

struct ORVALIS_API LoadFailure {
  std::int32_t Code = 0;
  std::string Message;
  /// Whatever else the host knows, for the log.
  std::string Details;
};

struct ORVALIS_API ScriptResult {
  static constexpr std::string_view kSuccess = "0";

  std::string Code{kSuccess};
  std::string Data;
};

/// One web view, which lies over all of the game's UI. It begins hidden, without a page or a toolbar. Any handler may
/// destroy it.
class ORVALIS_API View : public Component {
 public:
  /// Asked when the player wants to close the view. False keeps it; otherwise it is destroyed.
  Event<bool()> CloseRequested;
  Event<void(const PageMessage& message)> MessagePosted;
  /// One of these two follows each load that no later one overtakes, and never inside the call that began it.
  Event<void(std::int32_t status, const std::string& url)> PageLoaded;
  Event<void(const LoadFailure& failure)> LoadFailed;

  virtual void LoadUrl(const std::string& url) = 0;
  virtual void LoadHtml(const std::string& html, const std::string& baseUrl) = 0;
  /// Where the page that a script would now run in came from, after redirects. Empty without a page.
  virtual std::string Url() const = 0;
  /// `done` is not called if the view ends first.
  virtual void RunScript(const std::string& script, std::function<void(const ScriptResult&)> done) = 0;
  virtual void ClearCache() = 0;

  virtual std::string UserAgent() const = 0;
  virtual void SetUserAgent(std::string userAgent) = 0;

  /// Both are false, and do nothing, if the view is that way already.
  virtual bool Show(Transition transition) = 0;
  virtual bool Hide(Transition transition) = 0;
  virtual void SetToolbarShown(bool shown) = 0;

  const ViewOptions& Options() const { return options_; }

  /// In pixels from the screen's top left corner.
  const ui::Rect& Frame() const { return frame_; }
  void SetFrame(const ui::Rect& frame);
  /// Takes the place of a UI rectangle, now and at each `UpdateFrame` for as long as that lives.
  void Follow(Handle<ui::Rectangle> reference);
  /// Places the view again, unless updates are paused.
  void UpdateFrame();
  void SetFrameUpdatesPaused(bool paused) { paused_ = paused; }

 protected:
  explicit View(const ViewOptions& options) : options_(options) {}

  /// Moves the view to `Frame()`.
  virtual void Place() = 0;

  /// For the host to call when the player closes the view.
  void RequestClose();
  /// For the host to call before it follows a link. True if that was a message, and so leads nowhere.
  bool OfferAsMessage(std::string_view address);

 private:
  ui::Rect WantedFrame() const;

  ViewOptions options_;
  ui::Rect frame_;
  Handle<ui::Rectangle> reference_;
  bool paused_ = false;
};

/// Makes the views, and holds what they share.
class ORVALIS_API Host {
 public:
  static constexpr std::int32_t kSilentLogLevel = 99;

  virtual ~Host() = default;

  /// Adds a view to `owner`. It may throw.
  virtual Handle<View> CreateView(SceneObject& owner, const ViewOptions& options) = 0;

  /// Whether pages resolve their hosts through a public resolver rather than the device's.
  virtual void SetPublicDns(bool enabled) = 0;
  virtual void ClearCookies() = 0;
  /// The least severity that the views log.
  virtual void SetLogLevel(std::int32_t level) = 0;
};

/// Gives the runtime its web views. A second call throws `InvalidOperationError`.
ORVALIS_API void Install(std::shared_ptr<Host> host);

/// Throws `InvalidOperationError` before `Install`.
ORVALIS_API Host& CurrentHost();

}  // namespace Orvalis::web
