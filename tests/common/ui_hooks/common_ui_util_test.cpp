#include "orvalis/common/ui_hooks/common_ui_util.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/test_hub.h"

namespace Orvalis::UI {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Ui = CommonUiUtil;

std::string Show(const auto& value) { return text::ToText(value); }
std::string Show(const Ui::Owner& owner) { return "#" + std::to_string(std::any_cast<int>(owner)); }
std::string Show(const Ui::Action& action) { return action ? "action" : "none"; }
std::string Show(const Ui::Button& button) { return button.Text + ":" + Show(button.Action); }

struct UiHooks : testing::Test {
  static void SubscribeToAll(const auto& handler) {
    const auto add = [&](auto&... hooks) { (hooks.Add(handler), ...); };
    add(Ui::ShowLoadingAction(), Ui::HideLoadingAction(), Ui::ShowDialogAction(), Ui::ShowNewDialogAction(),
        Ui::ShowMsgAction(), Ui::WaitSmsTextAction(), Ui::OpenUrlAction(), Ui::FocusCheckAction(),
        Ui::ApplicationQuit(), Ui::OpenScene());
  }

  void RecordAll() {
    SubscribeToAll([this](const auto&... args) { shown.push_back(text::Join({Show(args)...}, " ")); });
  }

  static void RaiseAll() {
    Ui::ShowLoadingWindow(1);
    Ui::HideLoadingWindow(1);
    Ui::ShowDialogWindow(2, "title", "content", [] {}, {});
    Ui::ShowNewDialogWindow(3, "title", "content", {"yes", [] {}}, {"no"});
    Ui::ShowMsg(4, "toast");
    Ui::SetWaitSmsText(60);
    Ui::OpenUlr("url");
    Ui::AddFocusCheckAction([] {});
    Ui::OnApplicationQuit();
    Ui::OnOpenScene("scene");
  }

  static std::vector<std::string> Logged() { return Log::LogHelper::Instance().GetAllLog(); }

  using Texts = std::vector<std::string>;
  Texts shown;
  test::TestHub hub;
};

TEST_F(UiHooks, EachRaiserReachesItsHookWithItsDefaultsAndFilter) {
  RaiseAll();
  RecordAll();
  Ui::FixMsgTextEvent() += [](const std::string&) { return "overruled"; };
  Ui::FixMsgTextEvent() += [](const std::string& text) { return text + "1"; };
  Ui::FixDialogTextEvent() += [](const std::string& text) { return text + "2"; };
  Ui::FixNewDialogTextEvent() += [](const std::string& text) { return text + "3"; };
  RaiseAll();
  Common::BasicUiUtil<Common::AccountFamily>::OnOpenScene("of another family");
  EXPECT_THAT(shown, ElementsAre("#1 3 ", "#1", "#2 title content2 action none Both",
                                 "#3 title content3 yes:action no:none Both", "#4 toast1 4", "60", "url", "action", "",
                                 "scene"));
  EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(UiHooks, AThrowingHandlerIsLoggedAndEndsThatRaise) {
  SubscribeToAll([](const auto&...) { throw Error("broken"); });
  RecordAll();
  RaiseAll();
  Texts expected;
  for (const std::string name :
       {"ShowLoadingWindow", "HideLoadingWindow", "ShowDialogAction", "ShowNewDialogWindow", "ShowMsg",
        "SetWaitSmsText", "OpenUlr", "AddFocusCheckAction", "ApplicationQuit", "OpenScene"}) {
    expected.push_back(name + " Get Err:Orvalis.Error: broken");
  }
  EXPECT_EQ(Logged(), expected);
  EXPECT_THAT(shown, IsEmpty());
}

TEST_F(UiHooks, AFilterRunsWithoutAViewAndItsFailureShowsNothing) {
  Ui::FixMsgTextEvent() += [](const std::string& text) -> std::string { throw Error(text); };
  Ui::ShowMsg(1, "unseen");
  RecordAll();
  Ui::ShowMsg(1, "refused");
  EXPECT_THAT(Logged(), ElementsAre("ShowMsg Get Err:Orvalis.Error: unseen", "ShowMsg Get Err:Orvalis.Error: refused"));
  EXPECT_THAT(shown, IsEmpty());
}

}  // namespace
}  // namespace Orvalis::UI
