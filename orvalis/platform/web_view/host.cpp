/*
 * Works out where a web view lies, settles close requests and message links, and keeps the
 * installed host. New frames pass through `SetFrame`, which stores them before `Place` moves the
 * view.
 */
#include "orvalis/platform/web_view/host.h"

#include <utility>

#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/installed.h"

namespace Orvalis::web {

void View::SetFrame(const ui::Rect& frame) {
  frame_ = frame;
  Place();
}

void View::Follow(Handle<ui::Rectangle> reference) {
  reference_ = std::move(reference);
  SetFrame(WantedFrame());
}

void View::UpdateFrame() {
  if (!paused_) SetFrame(WantedFrame());
}

ui::Rect View::WantedFrame() const {
  const ui::Point screenSize(screen::Width(), screen::Height());
  if (reference_) {
    ui::UpdateLayout();
    const ui::Rect bounds = reference_->ScreenBounds();
    // UI coordinates count up from the bottom and frames down from the top: on a screen 1000 high,
    // a top edge at 900 becomes 100.
    return {bounds.X, screenSize.y - bounds.Max().y, bounds.Width, bounds.Height};
  }
  return options_.FullScreen ? ui::Rect{0, 0, screenSize.x, screenSize.y} : frame_;
}

void View::RequestClose() {
  // Without an answer from a handler the view is destroyed.
  if (CloseRequested.Raise().value_or(true)) Destroy();
}

bool View::OfferAsMessage(std::string_view address) {
  const auto message = PageMessage::Parse(address);
  if (message) MessagePosted.Raise(*message);
  return message.has_value();
}

void Install(std::shared_ptr<Host> host) { Installed<Host>::Set(std::move(host), "web view host"); }

Host& CurrentHost() {
  if (Host* host = Installed<Host>::TryGet()) return *host;
  throw InvalidOperationError("No web view host is installed.");
}

}  // namespace Orvalis::web
