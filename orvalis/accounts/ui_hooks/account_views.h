#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/common/ui_hooks/basic_ui_util.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::Services::Accounts {

/// All that the account logic asks of its views. Main thread only.
class ORVALIS_API AccountViews {
 public:
  /// Empty if the window's owner is no scene object, or is gone.
  using Parent = Handle<SceneObject>;

  /// Once per runtime, before the bootstrap. Throws `ArgumentError` for null and `InvalidOperationError` the second
  /// time.
  static void Install(std::shared_ptr<AccountViews> views);
  /// Throws `InvalidOperationError` before `Install`.
  static AccountViews& Current();
  static bool IsInstalled();

  virtual ~AccountViews() = default;

  /// The accounts canvas, found or created.
  virtual Handle<SceneObject> Canvas() = 0;
  virtual void SetCanvasSortingOrder(std::int32_t order) = 0;

  /// Fills the hook that binds a text element to its term. Each bootstrap calls it.
  virtual void InstallTextLocalizer() = 0;

  // The login window, which each of these creates unless it is there.

  virtual void SetWindowShown(bool shown) = 0;
  /// Sets the shown window up for a password login. It ends with the login event, or a "Close" `NewUIEventEnum`.
  virtual void ShowPasswordLoginUI() = 0;
  virtual void ShowAccountData() = 0;
  virtual void ShowCloudSaveInfo() = 0;
  /// The two buttons at the lower right, and the account information button alone.
  virtual void SetRightBottomShown(bool shown) = 0;
  virtual void SetAccountInformationBtnShown(bool shown) = 0;

  // What the bootstrap fills the five window hooks with. Any action may be empty.

  virtual void ShowLoadingWindow(const Parent& parent, float seconds) = 0;
  virtual void HideLoadingWindow(const Parent& parent) = 0;
  virtual void ShowDialog(const Parent& parent, const std::string& title, const std::string& content,
                          const std::function<void()>& agree, const std::function<void()>& disagree,
                          Common::DialogOption option) = 0;
  virtual void ShowLabelledDialog(const Parent& parent, const std::string& title, const std::string& content,
                                  const Common::DialogButton& agree, const Common::DialogButton& disagree) = 0;
  virtual void ShowToast(const Parent& parent, const std::string& text, float seconds) = 0;
};

}  // namespace Orvalis::Services::Accounts
