#pragma once

#include "orvalis/base/api.h"
#include "orvalis/view_kit/views/base_ui_view.h"
#include "orvalis/view_kit/views/kits.h"

namespace Orvalis::view_kit {

/// A modal loading window, at most one under each parent, that closes itself after a time on the game clock, so a
/// stopped clock keeps it. Showing it again restarts the time. Main thread only.
///
/// The account kit's window is the child "ui_loading" and times itself with an `AutoDestroy`, for which a negative time
/// means never. The real-name kit's is the child "UILoading", plays the frames of "Common/loading_sprites" on its
/// child "Image", and times itself with a routine of its own, which ends it in the next frame for a negative time.
template <class Kit>
class ORVALIS_API LoadingWindow final : public BaseUIView<Kit> {
 public:
  static constexpr std::string_view kViewName = Kit::kLoadingName;

  /// Throws `KeyNotFoundError` without the template and `MissingObjectError` without a parent.
  static Handle<LoadingWindow> ShowLoadingWindow(const Handle<SceneObject>& parent, float destroyTime = 3);
  /// Nothing happens without a loading window under `parent`.
  static void HideLoadingWindow(const Handle<SceneObject>& parent);

  /// Takes the seconds until it closes, 3 if none are given.
  void ShowView(const ViewArguments& objects = {}) override;
  /// Destroys the window.
  void HideView(const ViewArguments& objects = {}) override;
  void InitView() override;

 private:
  Routine CloseAfter(float seconds);

  RoutineHandle routine_;
};

extern template class LoadingWindow<AccountKit>;
extern template class LoadingWindow<RealNameKit>;

}  // namespace Orvalis::view_kit
