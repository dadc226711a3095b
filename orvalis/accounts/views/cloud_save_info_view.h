#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/scroll_view.h"
#include "orvalis/view_kit/account_kit.h"

namespace Orvalis::Services::Accounts::Sdk::UI {

/// What the maker's account and its cloud save are, worded for how the distribution lets players log in, and for a
/// distribution of channel accounts alone a button to the maker's page about cloud saves. The text follows the
/// language while the view lives. Main thread only, inside the login window.
class ORVALIS_API CloudSaveInfoView final : public Utils::UI::BaseUIView {
 public:
  /// The page that the button opens in the device's browser: the cloud-save page of the build's web site, which the
  /// game may replace. Empty when the build names no site.
  static std::string& CloudSaveWebUrl();

  void InitView() override;
  /// Starts at the top of the explanation.
  void ShowView(const Utils::UI::ViewArguments& objects = {}) override;

  void ClickExitBtn();
  void ClickCloudSaveInfoBtn();
  /// Chooses the explanation.
  void SolveCnText();

  void TearDown();

 private:
  void OnDestroy() override { TearDown(); }

  Handle<ui::Button> exitBtn_;
  Handle<ui::Button> cloudSaveInfoBtn_;
  Handle<ui::ScrollView> scrollRect_;
  Handle<ui::Text> detailText_;
  bool subscribed_ = false;
};

}  // namespace Orvalis::Services::Accounts::Sdk::UI
