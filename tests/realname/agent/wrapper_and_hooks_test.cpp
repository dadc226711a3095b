/*
 * Checks how RealNameWrapper installs its shared instance and treats empty uids, and how
 * RealNameUiUtil raises window events whose handlers may be absent or throw. The hub supplies the
 * console, whose lines and errors tell what happened inside.
 */
#include <gmock/gmock.h>

#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/records/real_name_wrapper.h"
#include "tests/support/test_hub.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::RealNameUiUtil;
using RealName::RealNameWrapper;

struct Wrapper : Test {
  TestHub hub;
};

TEST_F(Wrapper, TheFirstReadInstallsTheBaseWhichThenKeepsALateWrapperOut) {
  const auto base = RealNameWrapper::Wrapper();
  EXPECT_THAT(hub.Console().Errors(), ElementsAre(HasSubstr("访问RealNameWrapper的时候没有设置Wrapper")));
  // Without true as the second argument, an installed wrapper stays in place and the attempt is
  // logged as an error.
  RealNameWrapper::SetWrapper(std::make_shared<RealNameWrapper>());
  EXPECT_EQ(RealNameWrapper::Wrapper(), base);
  EXPECT_THAT(hub.Console().Errors(), Contains(HasSubstr("当前已经存在RealNameWrapper代理")));

  const auto forced = std::make_shared<RealNameWrapper>();
  RealNameWrapper::SetWrapper(forced, true);
  EXPECT_EQ(RealNameWrapper::Wrapper(), forced);
}

TEST_F(Wrapper, AnEmptyUidIsNoLogin) {
  RealNameWrapper wrapper;
  EXPECT_FALSE(wrapper.OrvalisAccountHasLogin());
  EXPECT_FALSE(wrapper.ChannelHasLogin());
  // The separator stays even when the channel uid is empty.
  EXPECT_EQ(wrapper.ChannelName_ChannelUid(), "official_");
  wrapper.SetUid("1001");
  wrapper.SetChannelUid("c-7");
  EXPECT_TRUE(wrapper.OrvalisAccountHasLogin());
  EXPECT_EQ(wrapper.ChannelName_ChannelUid(), "official_c-7");
}

TEST_F(Wrapper, HooksWithoutViewsDoNothingAndFailingViewsAreLogged) {
  RealNameUiUtil::ShowRealNameWindow("logic");
  RealNameUiUtil::ShowPlayAdditionWindow("no");
  EXPECT_THAT(hub.Console().Lines(), IsEmpty());

  std::vector<std::string> shown;
  RealNameUiUtil::ShowPlayAdditionWindowEvent() += [&](std::string msg) { shown.push_back(msg); };
  // The filter runs before the view, and an empty text from it is still shown.
  RealNameUiUtil::FixPlayAdditionTextEvent() += [](std::string) { return std::string(); };
  RealNameUiUtil::ShowPlayAdditionWindow("今天不能玩");
  EXPECT_THAT(shown, ElementsAre(""));

  // A throwing filter keeps the view from being called, so shown stays at one entry; the error is
  // logged under the window event's name.
  RealNameUiUtil::FixPlayAdditionTextEvent() += [](std::string) -> std::string { throw std::runtime_error("filter"); };
  RealNameUiUtil::ShowPlayAdditionWindow("again");
  EXPECT_THAT(shown, SizeIs(1));

  RealNameUiUtil::ShowRealNameWindowEvent() += [](std::string) { throw std::runtime_error("view"); };
  RealNameUiUtil::ShowRealNameWindow("logic");
  EXPECT_THAT(hub.Console().Errors(), ElementsAre(StartsWith("ShowPlayAdditionWindowEvent Get Err:"),
                                                  StartsWith("ShowRealNameWindowEvent Get Err:")));
}

}  // namespace
}  // namespace Orvalis::test
