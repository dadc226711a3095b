/*
 * Shows the prompt to verify or to go on as a visitor, and holds the visitor button back while a
 * countdown runs. `ShowWindow` gets a view and shows it, which starts the countdown, raises the
 * show event and puts the view on the stack. Hiding raises the hide event and takes it off again.
 * The count and the events are shared by all views, so a new view goes on from where the last one
 * stopped.
 */
#include "orvalis/realname/views/visitor_confirm_view.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/views/internal/host_real_name_ui_util.h"
#include "orvalis/realname/views/internal/view_parts.h"

namespace HostRealName::UI {
namespace {

using namespace detail;
using Orvalis::RealName::RealNameUiUtil;
using Orvalis::RealName::Config::RealNameInfoFrom;
using Orvalis::RealName::PlayerData::PlayerBirthNameData;

constexpr std::string_view kHidingName = "VisitorConfirmView_Hiding";

// Lives in a slot of the current runtime and not in a view, so the count and the subscribers
// outlast each view.
struct VisitorStatics {
  bool RefleshWaitTime = false;
  int CountDown = VisitorConfirmView::kWaitSeconds;
  Orvalis::Event<void()> AfterShow;
  Orvalis::Event<void()> AfterHide;
};

VisitorStatics& Statics() { return Orvalis::Runtime::Current().Slot<VisitorStatics>(); }

}  // namespace

bool& VisitorConfirmView::RefleshWaitTime() { return Statics().RefleshWaitTime; }
int& VisitorConfirmView::countDown() { return Statics().CountDown; }
Orvalis::Event<void()>& VisitorConfirmView::AfterShowView() { return Statics().AfterShow; }
Orvalis::Event<void()>& VisitorConfirmView::AfterHideView() { return Statics().AfterHide; }

Orvalis::Handle<VisitorConfirmView> VisitorConfirmView::ShowWindow() {
  const Handle<VisitorConfirmView> view = HostRealNameUiUtil::GetView<VisitorConfirmView>();
  view->ShowView();
  return view;
}

void VisitorConfirmView::InitView() {
  BaseUIView::InitView();
  using View = VisitorConfirmView;
  static constexpr auto kParts = std::tuple{Part("panel/info/btn_group/btn_confirm", &View::verifyRealNameBtn_),
                                            Part("panel/info/btn_group/btn_close", &View::closeBtn_),
                                            Part("panel/info/btn_group/btn_close/Text", &View::txGuest_)};
  BindParts(*this, kParts);
  const Handle self(this);
  // The buttons must be bound before handlers can be added to them.
  verifyRealNameBtn_->Clicked += {self, &VisitorConfirmView::OnClick_Register};
  closeBtn_->Clicked += {self, &VisitorConfirmView::OnClick_Close};
}

void VisitorConfirmView::ShowView(const HostCommon::UI::ViewArguments& objects) {
  BaseUIView::ShowView(objects);
  // A view asked for again while it shows counts on once a second, not twice.
  countdown_.Stop();
  countdown_ = StartRoutine(CountDown());
  Object().SetName(std::string(kViewName));
  AfterShowView().Raise();
  HostCommon::UI::ViewManager::PushView(Handle<HostCommon::UI::IView>(this));
}

void VisitorConfirmView::HideView(const HostCommon::UI::ViewArguments& objects) {
  BaseUIView::HideView(objects);
  Object().SetName(std::string(kViewName));
  AfterHideView().Raise();
  HostCommon::UI::ViewManager::RemoveView(Handle<HostCommon::UI::IView>(this));
}

// Each pass writes the label, waits and only then lowers the count. With 2 left the label shows 2,
// then 1, then no number. A count of 0 goes straight to the plain label.
Orvalis::Routine VisitorConfirmView::CountDown() {
  // The count belongs to the process: a view hidden half way leaves the rest for the next one.
  while (countDown() > 0) {
    txGuest_->SetText("游客模式（" + std::to_string(countDown()) + "）");
    co_await Orvalis::Wait::RealSeconds(1);
    --countDown();
  }
  txGuest_->SetText("游客模式");
}

void VisitorConfirmView::OnClick_Close() {
  // The button is not disabled while the count runs; its clicks are just dropped here.
  if (countDown() > 0) return;
  Object().SetName(std::string(kHidingName));
  HideView();
  if (RefleshWaitTime()) countDown() = kWaitSeconds;
}

void VisitorConfirmView::OnClick_Register() {
  HideView();
  // A later `ShowWindow` makes a new view; this one stays hidden.
  Object().SetName(std::string(kHidingName));
  // The right to change the name is asked first, whoever supplies the name data. Only when it is
  // refused does the source choose between the toast and the channel.
  if (PlayerBirthNameData::CanChangeRealName()) {
    RealNameUiUtil::ShowRealNameWindow("游客修改");
  } else if (Rules()->RealNameInfoFrom == RealNameInfoFrom::Orvalis) {
    Toast("当前实名修改次数已达到上限");
  } else {
    AskChannel();
  }
  // This button works at any count. Clicked at 4 with the flag set, the next view starts again
  // from 6.
  if (RefleshWaitTime()) countDown() = kWaitSeconds;
}

}  // namespace HostRealName::UI
