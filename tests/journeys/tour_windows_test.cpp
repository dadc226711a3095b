// The tour's check that a step ends with no window open that it did not expect, on the real-name views.
#include "orvalis/common/ui_hooks/common_ui_util.h"
#include "sample/tour/windows.h"
#include "tests/realname/views/views_fixture.h"

namespace HostRealName::UI::test {
namespace {

using namespace testing;
using Orvalis::sample::WindowWatch;
using Orvalis::UI::CommonUiUtil;

constexpr const char* kClockCheck = "检测到时间异常，请将系统时间恢复到上个记录时间：2026年12月30日 20:50";

class TourWindows : public RealNameViewsTest {
 protected:
  /// A step in which `play` is done, and what the watch finds at its end.
  std::optional<std::string> Step(const std::function<void()>& play) {
    watch.Begin();
    play();
    Frames();
    return watch.Unexpected();
  }

  void ShowTip() { CommonAdditionTips::ShowTips(kClockCheck, true); }

  WindowWatch watch;
};

TEST_F(TourWindows, NameAWindowThatComesUpByItselfWithItsTexts) {
  EXPECT_EQ(Step([] { CommonUiUtil::ShowMsg({}, "还剩余5分钟游戏时间，请合理安排游戏时间。", 6); }), std::nullopt)
      << "a toast asks nothing of the player";
  EXPECT_THAT(Step([&] { ShowTip(); }),
              Optional(AllOf(StartsWith("\"RealNameCanvas/CommonAdditionTips\" showing"), HasSubstr(kClockCheck))));
  player.Click(At("CommonAdditionTips/panel/tip/btn_group/btn_confirm"));

  EXPECT_THAT(Step([] {
                CommonUiUtil::ShowNewDialogWindow({}, "系统提示", "未成年人只能在周五、周六、周日的20时至21时进行游戏",
                                                  {"我知道了", {}}, {}, Orvalis::Common::DialogOption::OnlyAgreeBtn);
              }),
              Optional(AllOf(HasSubstr("UIWindowDialog"), HasSubstr("\"系统提示\""), HasSubstr("我知道了"))));
}

TEST_F(TourWindows, ExpectAWindowThatTheStepFoundOrAllowedForAsLongAsItStaysOpen) {
  EXPECT_EQ(Step([&] {
              ShowTip();
              Frames();
              watch.Notice(At("CommonAdditionTips/panel/tip/desc/Text"));
            }),
            std::nullopt);
  EXPECT_EQ(Step([] {}), std::nullopt) << "the tour knows the tip is still there";
  EXPECT_EQ(Step([&] { player.Click(At("CommonAdditionTips/panel/tip/btn_group/btn_confirm")); }), std::nullopt);
  EXPECT_NE(Step([&] { ShowTip(); }), std::nullopt) << "the tip came up again by itself";
  player.Click(At("CommonAdditionTips/panel/tip/btn_group/btn_confirm"));

  EXPECT_EQ(Step([&] {
              watch.Allow("RealNameCanvas/CommonAdditionTips");
              ShowTip();
            }),
            std::nullopt);
  EXPECT_EQ(Step([] {}), std::nullopt);
}

}  // namespace
}  // namespace HostRealName::UI::test
