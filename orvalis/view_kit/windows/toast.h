#pragma once

#include <functional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/view_kit/views/base_ui_view.h"
#include "orvalis/view_kit/views/kits.h"

namespace Orvalis::view_kit {

/// A message that slides in from the top, stays a while and slides back, on real time, so that a stopped game clock
/// does not hold it; then it destroys itself. Each call makes another. It takes no hits. Toasts of both kits rest
/// wholly on the screen, the newest at the top and the older ones below it, clear of each other and of the title of
/// the window that each lies over, and move at once when these change; in portrait the top is below the band that the
/// safe area leaves there. When the screen has no room for all, the oldest goes early. Main thread only.
///
/// The account kit's toast starts where its template puts it and covers 7% of the way that is left in each frame; the
/// real-name kit's starts at y = 60 and moves at an even speed, and shows nothing while the module says so.
template <class Kit>
class ORVALIS_API UITempMsg final : public BaseUIView<Kit> {
 public:
  static constexpr std::string_view kViewName = "UITempMsg";

  /// A new toast as the last child of `canvas`. Throws `KeyNotFoundError` without the template and
  /// `MissingObjectError` without a canvas.
  static Handle<UITempMsg> ShowTmpMsg(const Handle<SceneObject>& canvas, const std::string& msg, float seconds);

  /// While this answers true, a toast hides itself at once. Empty at first.
  static void SetSuppression(std::function<bool()> suppressed);

  void ShowMsg(const std::string& msg, float seconds) { ShowView({msg, seconds}); }

  /// Takes the text and the seconds of its stay.
  void ShowView(const ViewArguments& objects = {}) override;
  /// Destroys the toast.
  void HideView(const ViewArguments& objects = {}) override;
  void InitView() override;

  Handle<ui::Text> Label() const { return text_; }

 private:
  Routine ShowUI(float stayTime, float movingTime = 0.25f);
  /// Follows `target`, which may move on the way.
  Routine Slide(std::function<float()> target, float movingTime);

  Handle<ui::Text> text_;

 public:
  static constexpr auto kFields = std::tuple{json::Field("text", &UITempMsg::text_)};
};

extern template class UITempMsg<AccountKit>;
extern template class UITempMsg<RealNameKit>;

}  // namespace Orvalis::view_kit
