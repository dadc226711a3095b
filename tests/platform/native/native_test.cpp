#include <gmock/gmock.h>

#include <thread>

#include "orvalis/platform/native/attach.h"
#include "orvalis/platform/native/object.h"
#include "tests/support/test_engine.h"

namespace Orvalis::test {
namespace {

using native::Class;
using native::Failure;
using native::Object;
using sandbox::NativeObject;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

static_assert(!std::is_constructible_v<native::Value, std::int64_t> &&
              !std::is_constructible_v<native::Value, double> && !std::is_constructible_v<native::Value, void*>);

void OnAnotherThread(const std::function<void()>& work) { std::thread(work).join(); }

struct Native : testing::Test {
  void TearDown() override { EXPECT_EQ(side.Count().LiveReferences, 0); }

  TestEngine engine;
  sandbox::NativeSide& side = engine.Native();
};

TEST(NoNativeLayer, HasNoActivityAndNoClasses) {
  const TestRuntime runtime;
  const native::AttachScope attached;
  EXPECT_FALSE(native::CurrentActivity());
  EXPECT_FALSE(Class::Find("demo.Util"));
  EXPECT_THAT([] { Class::Require("demo.Util"); }, ThrowsMessage<Failure>(HasSubstr("demo.Util")));
  EXPECT_THAT([] { native::CurrentActivity().Call("toast"); }, ThrowsMessage<Failure>(HasSubstr("toast")));
  EXPECT_THROW(native::MakeProxy("demo.Listener", {}), Failure);
}

TEST_F(Native, ArgumentsKeepTheirKinds) {
  side.Activity().Accept({"take"});
  const Object activity = native::CurrentActivity();

  activity.Call("take", true, 1, "1", std::string(), std::optional<std::string>(), nullptr, Object(), activity);
  activity.Call("take", std::vector<std::string>{"a", "b"});
  activity.Call("take", std::vector{true, false}, std::vector{activity}, std::vector<int>());

  EXPECT_THAT(side.Activity().CallLog(),
              ElementsAre(R"(take(true, 1, "1", "", null, null, null, <sandbox.Activity>))", R"(take(["a", "b"]))",
                          "take([true, false], [<sandbox.Activity>], [])"));
}

TEST_F(Native, ResultsKeepTheirKindsAndFailuresReachTheCaller) {
  side.Activity().Define("echo", [](sandbox::NativeValue value) { return value; }).Fail("crash", "out of luck");
  const Object activity = native::CurrentActivity();

  EXPECT_EQ(activity.Call<int>("echo", -7), -7);
  EXPECT_EQ(activity.Call<std::string>("echo", "你好"), "你好");
  EXPECT_EQ(activity.Call<std::string>("echo", nullptr), "");
  EXPECT_EQ(activity.Call<std::optional<std::string>>("echo", nullptr), std::nullopt);
  EXPECT_EQ(activity.Call<std::optional<std::string>>("echo", ""), "");
  EXPECT_FALSE(activity.Call<Object>("echo", nullptr));
  EXPECT_TRUE(activity.Call<Object>("echo", activity).Call<bool>("echo", true));
  EXPECT_THAT(activity.Call<std::vector<int>>("echo", std::vector{1, 2}), ElementsAre(1, 2));

  EXPECT_THROW(activity.Call<bool>("echo", 1), Failure);
  EXPECT_THROW(activity.Call<int>("echo", nullptr), Failure);
  EXPECT_THROW(activity.Call<std::string>("echo", activity), Failure);
  EXPECT_THROW(activity.Call("unknown"), Failure);
  EXPECT_THAT([&] { activity.Call("crash"); }, ThrowsMessage<Failure>("out of luck"));
}

TEST_F(Native, ClassesHaveConstructorsOverloadsAndFields) {
  EXPECT_FALSE(Class::Find("demo.Dialog"));
  side.Class("demo.Dialog")
      .SetField("THEME", 5)
      .Define("load", [](std::string) { return "one"; })
      .Define("load", [](std::string, std::string) { return "two"; })
      .Define(NativeObject::kConstructor,
              [&](int year) { return &side.NewObject("demo.Dialog").SetField("year", year); });

  const Class dialogs = Class::Require("demo.Dialog");
  const Object dialog = dialogs.New(2024);
  EXPECT_EQ(dialogs.CallStatic<std::string>("load", "a"), "one");
  EXPECT_EQ(dialog.CallStatic<std::string>("load", "a", "b"), "two");
  EXPECT_THROW(dialog.Call("load", "a"), Failure);
  EXPECT_THROW(dialogs.New(), Failure);

  dialog.Set("year", dialog.Get<int>("year") + 1);
  EXPECT_EQ(dialog.Get<int>("year"), 2025);
  dialog.GetClass().SetStatic("THEME", 6);
  EXPECT_EQ(dialogs.GetStatic<int>("THEME"), 6);
  EXPECT_THROW(dialog.Set("month", 1), Failure);

  side.FailOnMissingClasses();
  EXPECT_THROW(Class::Find("demo.Other"), Failure);
}

TEST_F(Native, TheLastCopyReleasesOnWhateverThreadItEnds) {
  side.Activity().Answer("self", &side.Activity());
  Object activity = native::CurrentActivity();
  activity.Call("self");
  Object copy = activity;
  activity = {};
  EXPECT_EQ(side.Count().LiveReferences, 1);

  OnAnotherThread([&] { copy = {}; });
  EXPECT_THAT(side.Misuses(), IsEmpty());
}

TEST(NativeHandle, MayOutliveItsHost) {
  TestEngine engine;
  engine.Native().Activity().Accept({"toast"});
  const Object old = native::CurrentActivity();
  engine.Restart();
  EXPECT_THROW(old.Call("toast"), Failure);
}

TEST_F(Native, OtherThreadsMustAttachAndOnlyTheOutermostScopeDetaches) {
  side.Activity().Accept({"toast"}).Fail("crash", "out of luck");
  const Object activity = native::CurrentActivity();
  EXPECT_FALSE(native::AttachThread());

  OnAnotherThread([&] {
    EXPECT_THROW(activity.Call("toast", "before"), Failure);
    EXPECT_THROW(
        {
          const native::AttachScope outer;
          {
            const native::AttachScope inner;
          }
          activity.Call("toast", "inside");
          activity.Call("crash");
        },
        Failure);
    EXPECT_THROW(activity.Call("toast", "after"), Failure);

    side.RefuseAttaching();
    const native::AttachScope refused;
    EXPECT_THROW(activity.Call("toast", "refused"), Failure);
  });

  EXPECT_THAT(side.Activity().CallLog(), ElementsAre(R"(toast("inside"))", "crash()"));
  EXPECT_EQ(side.Count().Attaches, 1);
  EXPECT_EQ(side.Count().Detaches, 1);
  EXPECT_THAT(side.Misuses(), testing::SizeIs(3));
}

TEST_F(Native, AProxyAnswersOnANativeThreadAfterItsHandleIsGone) {
  NativeObject* listener = nullptr;
  side.Activity().Define("listen", [&](NativeObject* given) { listener = given; });
  NativeObject& view = side.NewObject("demo.View").Answer("year", 2000);
  const auto onPick = [](Object from, int years) {
    EXPECT_FALSE(IsRunningOn(Context::Main));
    const native::AttachScope attached;
    return from.Call<int>("year") + years;
  };
  native::CurrentActivity().Call("listen", native::MakeProxy("demo.Listener", {{"onPick", onPick}}));

  EXPECT_EQ(side.CallProxy(listener, "onPick", {&view, 24}).As<int>(), 2024);
  EXPECT_THAT(side.Misuses(), IsEmpty());

  for (const auto& args : {std::vector<sandbox::NativeValue>{&view, "24"}, {nullptr, 24}, {}}) {
    EXPECT_EQ(side.CallProxy(listener, "onPick", args).GetKind(), native::Kind::Null);
  }
  EXPECT_THAT(engine.Console().Errors(),
              ElementsAre(HasSubstr("Expected an integer"), HasSubstr("year"), HasSubstr("no method onPick")));
}

struct Agent : Component {
  void Login(std::string_view text) {
    EXPECT_TRUE(IsRunningOn(Context::Main));
    received.emplace_back(text);
  }
  void Share() { received.emplace_back("shared"); }

  std::vector<std::string> received;

  static constexpr auto kMessages =
      std::tuple{Message("recvLogin", &Agent::Login), Message("recvShare", &Agent::Share)};
};

TEST_F(Native, MessagesArriveOnTheMainThreadInOrderAndStraysAreReportedWithoutTheirText) {
  const auto agent = SceneObject::Create("Agent_0", SceneObject::Create("Hub"))->AddComponent<Agent>();
  side.Send("Hub/Agent_0", "recvLogin", "first");
  side.Send("Hub/Agent_1", "recvLogin", "secret");
  side.Send("Hub/Agent_0", "recvNothing", "secret");
  side.Send("Hub/Agent_0", "recvShare");
  EXPECT_THAT(agent->received, IsEmpty());

  engine.Frame();
  EXPECT_THAT(agent->received, ElementsAre("first", "shared"));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("Hub/Agent_1"), HasSubstr("recvNothing")));
  EXPECT_FALSE(engine.Console().Contains("secret"));
}

TEST_F(Native, ManyThreadsCallAndSendAtOnce) {
  const auto agent = SceneObject::Create("Agent")->AddComponent<Agent>();
  side.Activity().Define("login", [&](std::string name) { side.Send("Agent", "recvLogin", std::move(name)); });

  std::vector<std::jthread> callers;
  for (int i = 0; i < 4; ++i) {
    callers.emplace_back([] {
      for (int call = 0; call < 25; ++call) {
        const native::AttachScope attached;
        native::CurrentActivity().Call("login", "player");
      }
    });
  }
  engine.RunUntil([&] { return agent->received.size() == 100; });
  callers.clear();
  EXPECT_THAT(side.Misuses(), IsEmpty());
}

}  // namespace
}  // namespace Orvalis::test
