/*
 * Checks that the example wrapper signs in at the channel before it asks for real-name data, using
 * a channel that keeps the success action so that the test decides when the login is finished.
 */
#include "orvalis/realname/example/host_real_name_wrapper.h"

#include <gmock/gmock.h>

#include "tests/realname/real_name_fixture.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::Example::HostRealNameWrapper;

/// A channel whose login the test finishes.
class ScriptedChannel final : public HostRealNameWrapper {
 public:
  void CallChannelLogin(Action afterLoginSuccessAction, Action afterLoginFailAction) override {
    ++logins;
    // The wrapper passes no failure action, so a failed login has nothing to call.
    EXPECT_FALSE(afterLoginFailAction);
    succeed = std::move(afterLoginSuccessAction);
  }

  int logins = 0;
  Action succeed;
};

TEST(HostRealNameWrapper, SignsInAtTheChannelFirstAndAsksAgainUnlessTheDataCame) {
  RealNameHub realName;
  const auto channel = std::make_shared<ScriptedChannel>();
  channel->RequesetChannelRealName();
  ASSERT_EQ(channel->logins, 1);

  channel->SetChannelUid("c-7");
  channel->SetIsHasChannelRealNameData(true);
  channel->succeed();
  EXPECT_EQ(channel->logins, 1) << "the data came meanwhile";

  channel->SetIsHasChannelRealNameData(false);
  // There is a channel uid but no data, so the request runs again past the login and makes the
  // second logged request.
  channel->succeed();
  EXPECT_EQ(channel->logins, 1) << "signed in: asked again, with no second login";
  EXPECT_THAT(realName.hub.Console().Infos(), Contains("RequesetChannelRealName").Times(2));

  const auto plain = std::make_shared<HostRealNameWrapper>();
  plain->RequesetChannelRealName();
  EXPECT_THAT(realName.hub.Console().Infos(), Contains("CallChannelLogin"));
}

}  // namespace
}  // namespace Orvalis::test
