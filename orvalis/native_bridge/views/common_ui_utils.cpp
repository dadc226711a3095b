#include "orvalis/native_bridge/views/common_ui_utils.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/native_bridge/views/internal/sdk_ui_manager.h"
#include "orvalis/platform/assets/resources.h"

namespace Orvalis::Common::UI {
namespace {

constexpr std::string_view kCanvasTemplate = "Prefabs/SDKCanvas";
constexpr std::string_view kPopWindowTemplate = "Prefabs/QV_PopWindow";

struct State {
  static State& Current() { return Runtime::Current().Slot<State>(); }

  Handle<ui::Canvas> Canvas;
  int SortingOrder = 32767;
};

Handle<QVPopWindowView> OpenWindow() {
  SceneObject& canvas = CommonUIUtils::GetSDKCanvas()->Object();
  return Instantiate(assets::RequireResource<SceneObject>(kPopWindowTemplate), canvas)->AddComponent<QVPopWindowView>();
}

}  // namespace

void CommonUIUtils::SetCanvasSortingOrder(int order) { State::Current().SortingOrder = order; }

Handle<ui::Canvas> CommonUIUtils::SDKCanvas() { return State::Current().Canvas; }

Handle<ui::Canvas> CommonUIUtils::GetSDKCanvas() {
  State& state = State::Current();
  if (!state.Canvas) {
    state.Canvas = Instantiate(assets::RequireResource<SceneObject>(kCanvasTemplate)->Require<ui::Canvas>("."));
    state.Canvas->Object().AddComponent<SDKUIManager>();
    state.Canvas->SetSortingOrder(state.SortingOrder);
  }
  return state.Canvas;
}

Handle<QVPopWindowView> CommonUIUtils::ShowWindowOneButton(std::string title, std::string content,
                                                           std::string confirmText, std::function<void()> cb) {
  const auto window = OpenWindow();
  window->Init(std::move(title), std::move(content), std::move(confirmText), {}, PopWindowType::SingleOption,
               std::move(cb));
  return window;
}

Handle<QVPopWindowView> CommonUIUtils::ShowWindowTwoButton(std::string title, std::string content,
                                                           std::string confirmText, std::string cancelText,
                                                           std::function<void()> confirmcb,
                                                           std::function<void()> cancelcb) {
  const auto window = OpenWindow();
  window->Init(std::move(title), std::move(content), std::move(confirmText), std::move(cancelText),
               PopWindowType::DoubleOption, std::move(confirmcb), std::move(cancelcb));
  return window;
}

}  // namespace Orvalis::Common::UI
