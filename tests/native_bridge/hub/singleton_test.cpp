#include "orvalis/native_bridge/hub/singleton.h"

#include <gtest/gtest.h>

#include "tests/support/test_engine.h"

namespace CoreKit {
namespace {

struct Keeper : Singleton<Keeper> {
  void OnWake() override { SeenOnWake = Inst(); }
  Orvalis::Handle<Keeper> SeenOnWake;
};

TEST(ComponentSingleton, LivesAcrossScenesUntilTheApplicationQuits) {
  Orvalis::test::TestEngine engine;
  const auto keeper = Keeper::Inst();
  EXPECT_EQ(keeper->Object().Name(), "(singleton) CoreKit.Keeper");
  EXPECT_EQ(keeper->SeenOnWake, keeper);

  engine->LoadScene("next");
  EXPECT_EQ(Keeper::Inst(), keeper);
  engine->Quit();
  EXPECT_TRUE(engine->Roots().empty());
}

}  // namespace
}  // namespace CoreKit
