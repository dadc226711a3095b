#include "orvalis/accounts/views/cloud_save_info_view.h"

#include <utility>

#include "orvalis/accounts/views/internal/view_parts.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/common/localization/account_localization.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/ui/layout/rectangle.h"

namespace Orvalis::Services::Accounts::Sdk::UI {
namespace {

constexpr std::string_view kCloudSavePage = "/zh/vanthorn/cloud-save";

struct Page {
  std::string Url = DefaultUrl();

  static std::string DefaultUrl() {
    const BuildSettings* settings = BuildSettings::TryCurrent();
    if (!settings || settings->WebsiteUrl.empty()) return {};
    return settings->WebsiteUrl + std::string(kCloudSavePage);
  }
};

}  // namespace

std::string& CloudSaveInfoView::CloudSaveWebUrl() { return Runtime::Current().Slot<Page>().Url; }

void CloudSaveInfoView::InitView() {
  using View = CloudSaveInfoView;
  static constexpr auto kParts = std::tuple{Part("Title/ExitBtn", &View::exitBtn_),
                                            Part("Content/Btns/CloudSaveInfoBtn", &View::cloudSaveInfoBtn_),
                                            Part("Content/Scroll View", &View::scrollRect_),
                                            Part("Content/Scroll View/Viewport/Content/Text", &View::detailText_)};
  BindParts(*this, kParts);
  const SceneObject& root = Object();
  const Handle self(this);
  exitBtn_->Clicked += {self, &CloudSaveInfoView::ClickExitBtn};
  SetBackButton(exitBtn_);
  cloudSaveInfoBtn_->Clicked += {self, &CloudSaveInfoView::ClickCloudSaveInfoBtn};

  // The explanation leaves room below it for the button row only when the row shows.
  const bool channelOnly = Manager().OnlyLoginByOAuth();
  cloudSaveInfoBtn_->Object().Parent()->SetActive(channelOnly);
  scrollRect_->Object().GetComponent<ui::Rectangle>()->SetLowerLeftOffset(channelOnly ? Vector2(30, 138.85f)
                                                                                      : Vector2(30, 30));
  SolveCnText();
  Localize::Localization::Instance().OnLocalizeEvent += {self, &CloudSaveInfoView::SolveCnText};
  subscribed_ = true;

  Localize(root, "Title/Text", "cloudsave/account&cloudsave");
  LocalizeCaption(cloudSaveInfoBtn_, "cloudsave/more_cloudsave_info");
  BaseUIView::InitView();
}

void CloudSaveInfoView::ShowView(const Utils::UI::ViewArguments& objects) {
  scrollRect_->SetVerticalPosition(1);
  BaseUIView::ShowView(objects);
}

void CloudSaveInfoView::ClickExitBtn() { BaseUIView::HideView(); }

void CloudSaveInfoView::ClickCloudSaveInfoBtn() { device::OpenUrl(CloudSaveWebUrl()); }

void CloudSaveInfoView::SolveCnText() {
  // Without a translation in the current language the explanation stays empty.
  detailText_->SetText(Manager().OnlyLoginByOAuth() ? Phrase("cloudsave/orvalis_channel_account_info")
                                                    : Phrase("cloudsave/orvalis_account_info"));
}

void CloudSaveInfoView::TearDown() {
  if (std::exchange(subscribed_, false)) {
    Localize::Localization::Instance().OnLocalizeEvent -= {Handle(this), &CloudSaveInfoView::SolveCnText};
  }
}

}  // namespace Orvalis::Services::Accounts::Sdk::UI
