#include "android/host.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "orvalis/platform/native/attach.h"
#include "orvalis/platform/native/object.h"
#include "tests/android/java_vm.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using android::JavaFailure;
using native::Class;
using native::Failure;
using native::Object;
using native::Value;

void OnAnotherThread(const std::function<void()>& work) { std::thread(work).join(); }

struct JniHostTest : Test {
  JniHostTest() { TakeJvmOutput(); }

  ~JniHostTest() override {
    probe = {};
    EXPECT_EQ(hub.Host().LiveReferences(), baseline);
    EXPECT_EQ(TakeJvmOutput(), "") << "The VM's JNI checks found a fault.";
  }

  JvmHub hub;
  int baseline = hub.Host().LiveReferences();
  Class probe = Class::Require("com.orvalis.test.Probe");
};

TEST_F(JniHostTest, ChoosesAmongOverloadedAndInheritedMethodsByTheKindsOfTheArguments) {
  const Object named = probe.New("ann");
  const Object other = probe.New("bob", 3);
  const struct {
    Value Argument;
    const char* Chosen;
  } cases[] = {
      {7, "int 7"},
      {true, "boolean true"},
      {"x", "String x"},
      {other, "Probe bob"},
      {native::CurrentActivity(), "Object"},
      {std::vector{1, 2, 3}, "int[] 6"},
      {std::vector{true, false}, "boolean[] 2"},
      {std::vector<std::string>{"a", "b"}, "String[] a+b"},
      {std::vector{other, named}, "Probe[] 2"},
  };
  for (const auto& [argument, chosen] : cases) {
    // Twice, since the second call takes the choice from the cache.
    for (int round = 0; round < 2; ++round) EXPECT_EQ(named.Call<std::string>("describe", argument), chosen);
  }
  EXPECT_EQ(named.Call<std::string>("describe", "z", 9), "String,int z9");
  EXPECT_EQ(named.Call<std::string>("inherited"), "from the base");
  EXPECT_EQ(probe.CallStatic<int>("twice", 21), 42);
  EXPECT_EQ(probe.CallStatic<int>("small"), 7);
  EXPECT_EQ(other.Get<int>("level"), 3);
  EXPECT_EQ(other.GetClass().GetStatic<std::string>("label"), "probe");
}

TEST_F(JniHostTest, ResultsKeepTheirKindsAndTextKeepsEveryCharacter) {
  const Object named = probe.New();
  for (const std::string& text :
       {std::string(), std::string("plain"), std::string("nul\0inside", 10), std::string("中文 ç 😀")}) {
    EXPECT_EQ(named.Call<std::string>("echo", text), text);
  }
  EXPECT_EQ(named.Call<Value>("echo", nullptr), Value());
  EXPECT_THAT(probe.CallStatic<std::vector<std::optional<std::string>>>("texts"),
              ElementsAre("a", std::nullopt, "ç😀"));
  EXPECT_THAT(probe.CallStatic<std::vector<int>>("numbers"), ElementsAre(1, -2));
  EXPECT_THAT(probe.CallStatic<std::vector<bool>>("flags"), ElementsAre(true, false));
  EXPECT_EQ(probe.CallStatic<std::string>("text"), "typed as Object");

  const auto mixed = probe.CallStatic<Value::Array>("mixed");
  ASSERT_THAT(mixed, SizeIs(3));
  EXPECT_EQ(mixed[0], Value("text"));
  EXPECT_EQ(mixed[1].As<Object>().Get<std::string>("name"), "inner");
  EXPECT_EQ(mixed[2], Value());
}

TEST_F(JniHostTest, ReadsAndWritesFieldsStaticOrNot) {
  const Object named = probe.New("ann");
  const Object twin = probe.New("bea");
  named.Set("name", "ann-2");
  named.Set("level", 5);
  named.Set("twin", twin);
  probe.SetStatic("flag", true);
  probe.SetStatic("label", std::string("relabelled"));
  EXPECT_EQ(named.Get<std::string>("name"), "ann-2");
  EXPECT_EQ(named.Get<int>("level"), 5);
  EXPECT_EQ(named.Get<Object>("twin").Get<std::string>("name"), "bea");
  EXPECT_TRUE(probe.GetStatic<bool>("flag"));
  EXPECT_EQ(named.Call<std::string>("describe", named.Get<Object>("twin")), "Probe bea");
  EXPECT_EQ(Class::Require("android.os.Build$VERSION").GetStatic<int>("SDK_INT"), 30);
  probe.SetStatic("label", std::string("probe"));
  probe.SetStatic("flag", false);
}

TEST_F(JniHostTest, MissingMembersAndJavaExceptionsAreClearFailures) {
  const Object named = probe.New();
  try {
    named.Call("fail", "out of luck");
    ADD_FAILURE() << "The exception did not arrive.";
  } catch (const JavaFailure& failure) {
    EXPECT_EQ(failure.ClassName, "java.lang.IllegalStateException");
    EXPECT_EQ(failure.JavaMessage, "out of luck");
    EXPECT_STREQ(failure.what(), "java.lang.IllegalStateException: out of luck");
  }
  EXPECT_THAT([&] { probe.CallStatic("failWithout"); },
              ThrowsMessage<JavaFailure>(StrEq("java.lang.UnsupportedOperationException")));

  const struct {
    std::function<void()> Misuse;
    const char* Says;
  } cases[] = {
      {[&] { named.Call("describe", 1, 2, 3); },
       "com.orvalis.test.Probe has no public method describe that takes (int, int, int)"},
      {[&] { named.Call("twice", 1); }, "no public method twice"},
      {[&] { probe.CallStatic("echo", "x"); }, "no public static method echo"},
      {[&] { probe.New(true); }, "no public constructor <init> that takes (bool)"},
      {[&] { probe.CallStatic<int>("big"); }, "Probe.big gives a long"},
      {[&] { probe.GetStatic<int>("wide"); }, "Probe.wide is a long"},
      {[&] { named.Get<int>("missing"); }, "has no public field missing"},
      {[&] { named.Set("level", "five"); }, "Probe.level is a int, which cannot take text"},
      {[&] { probe.GetStatic<std::string>("name"); }, "Probe.name is not static"},
      {[&] { native::MakeProxy("com.orvalis.test.Missing", {}); }, "no interface com.orvalis.test.Missing"},
      {[] { android::JniHost::Install(Jvm(), "com.orvalis.test.Missing"); },
       "no player class com.orvalis.test.Missing"},
      {[] { android::JniHost::Install(Jvm(), "com.orvalis.test.Probe"); }, "no public field currentActivity"},
  };
  for (const auto& [misuse, says] : cases) {
    SCOPED_TRACE(says);
    EXPECT_THAT(misuse, ThrowsMessage<Failure>(HasSubstr(says)));
  }
  EXPECT_FALSE(Class::Find("com.orvalis.test.Missing"));
  EXPECT_THAT([] { Class::Require("com.orvalis.test.Missing"); }, Throws<Failure>());
  EXPECT_EQ(named.Call<std::string>("echo", "still works"), "still works");
}

TEST_F(JniHostTest, RefusesAThreadThatIsNotAttachedAndAttachesOnlyWhatItMustDetach) {
  const Object named = probe.New("ann");
  OnAnotherThread([&] {
    EXPECT_THAT([&] { named.Call<std::string>("echo", "x"); }, ThrowsMessage<Failure>(HasSubstr("not attached")));
    {
      const native::AttachScope outer;
      {
        const native::AttachScope inner;
        EXPECT_EQ(named.Call<std::string>("echo", "x"), "x");
      }
      EXPECT_EQ(named.Get<std::string>("name"), "ann") << "The inner scope detached the thread.";
      const Object made = probe.CallStatic<Object>("make");  // Released while attached.
    }
    void* env = nullptr;
    EXPECT_EQ(Jvm()->GetEnv(&env, JNI_VERSION_1_6), JNI_EDETACHED);
  });
  // The main thread is Java's own: it needs no attaching and is never detached.
  EXPECT_FALSE(native::AttachThread());
  native::DetachThread();
  EXPECT_EQ(named.Call<std::string>("echo", "x"), "x");
}

TEST_F(JniHostTest, ManyCallsLeaveNoReferenceLocalOrGlobalBehind) {
  probe.CallStatic("forgetHandedOut");
  const Object named = probe.New("ann");
  const auto calls = [&] {
    for (int i = 0; i < 1000; ++i) {
      const Object made = probe.CallStatic<Object>("make");
      EXPECT_THAT(named.Call<std::string>("describe", made), StartsWith("Probe made"));
      EXPECT_EQ(made.Call<std::string>("describe", std::vector{made, named}), "Probe[] 2");
      (void)probe.CallStatic<Value::Array>("mixed");
    }
  };
  calls();  // On the main thread, whose local frame lives as long as the VM.
  OnAnotherThread([&] {
    const native::AttachScope attached;
    calls();
  });
  EXPECT_EQ(hub.Host().LiveReferences(), baseline + 2);
  // A JNI reference, local or global, keeps its object from the collector.
  EXPECT_EQ(JvmHub::StaticInt("com.orvalis.test.Probe", "stillHeld"), 0);
}

TEST_F(JniHostTest, AProxyAnswersOnTheJavaThreadThatCallsIt) {
  // Atomics, since the thread sanitizer cannot see that Java joins its thread before it answers.
  std::atomic<int> lent = 0;
  std::atomic<std::thread::id> answeredOn;
  const Object proxy = native::MakeProxy(
      "com.orvalis.test.Callback",
      {{"answer",
        [&](std::string question, int number, bool flag) {
          answeredOn = std::this_thread::get_id();
          return question + std::to_string(number) + (flag ? "!" : "?");
        }},
       {"count", [] { return 3; }},
       {"nothing", [&](Object probe) { lent += probe.Get<std::string>("name") == "lent" ? 1 : 100; }}});
  // "yes" is missing: the caller gets false, and the log says why.
  EXPECT_EQ(probe.CallStatic<std::string>("askOnThread", proxy), "why42!/3/false/true/asker");
  EXPECT_NE(answeredOn.load(), std::this_thread::get_id());
  EXPECT_EQ(lent, 1);
  EXPECT_THAT(hub.Console().Errors(), Contains(HasSubstr("no method yes")));
}

}  // namespace
}  // namespace Orvalis::test
