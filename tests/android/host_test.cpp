/*
 * Runs the JNI host against a Java VM in the test's own process, with small Java classes as its
 * counterpart. The tests go through the native handles for classes, objects and proxies, or
 * straight to the host where a handle would not let them pass a null target or a ready list of
 * arguments. The fixture counts the host's references before and after, and reads what the VM's
 * JNI checks printed, so its tests look for leaks and JNI misuse besides their own subject. The
 * tests of the end of a game build their own hub instead, because they restart it or outlive it.
 */
#include "android/host.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "orvalis/base/async/combine.h"
#include "orvalis/base/scope_exit.h"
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

// Joins before it returns, so work may capture the caller's locals by reference, and what it wrote
// can be read afterwards. An exception that leaves work would end the process, so failures have to
// be caught inside it.
void OnAnotherThread(const std::function<void()>& work) { std::thread(work).join(); }

// Gives a test a running host and the Probe class, and checks at the end that the host holds as
// many references as at the start. Objects a test makes are locals of its body, so they are gone
// before that check.
struct JniHostTest : Test {
  // Throws away what the VM printed before, so that the check at the end speaks of this test
  // alone.
  JniHostTest() { TakeJvmOutput(); }

  ~JniHostTest() override {
    // The baseline was taken before the class was looked up, and members outlive the destructor's
    // body. Without letting go of the class here, the count would be one too high.
    probe = {};
    EXPECT_EQ(hub.Host().LiveReferences(), baseline);
    EXPECT_EQ(TakeJvmOutput(), "") << "The VM's JNI checks found a fault.";
  }

  // The order of these members matters, since they are initialised as declared: the hub starts the
  // host, the baseline is counted while the test holds nothing, and then the class adds its
  // reference.
  JvmHub hub;
  int baseline = hub.Host().LiveReferences();
  Class probe = Class::Require("com.orvalis.test.Probe");
};

TEST_F(JniHostTest, ChoosesAmongOverloadedAndInheritedMethodsByTheKindsOfTheArguments) {
  const Object named = probe.New("ann");
  const Object other = probe.New("bob", 3);
  // Pairs a C++ value with the overload of describe that must take it. The activity is no Probe
  // and no text, so it falls to the overload for Object.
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
  // Forwards and then backwards, since a choice must not depend on what came before; each twice, since the second
  // call takes the choice from the cache.
  for (const bool backwards : {false, true}) {
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      // With nine cases, i = 0 picks case 8 when going backwards and case 0 when going forwards.
      const auto& [argument, chosen] = cases[backwards ? std::size(cases) - 1 - i : i];
      for (int round = 0; round < 2; ++round) EXPECT_EQ(named.Call<std::string>("describe", argument), chosen);
    }
  }
  // A second argument rules out the overloads with one parameter: "z" and 9 together give "z9".
  EXPECT_EQ(named.Call<std::string>("describe", "z", 9), "String,int z9");
  EXPECT_EQ(named.Call<std::string>("inherited"), "from the base");
  EXPECT_EQ(probe.CallStatic<int>("twice", 21), 42);
  EXPECT_EQ(probe.CallStatic<int>("small"), 7);
  EXPECT_EQ(other.Get<int>("level"), 3);
  EXPECT_EQ(other.GetClass().GetStatic<std::string>("label"), "probe");
}

// A call with the same object as the last one keeps the last one's choice; a released reference may come back for an
// object of another class, which must be chosen for anew.
TEST_F(JniHostTest, AnObjectWhoseReferenceCameBackForAnotherIsChosenForAnew) {
  const Object named = probe.New("ann");
  const Class plain = Class::Require("java.lang.Object");
  int cameBack = 0;
  for (int round = 0; round < 20; ++round) {
    // Keeps the bare value of a reference for comparison. It is not used as a reference once its
    // object has let go.
    native::Ref released = native::Ref::Null;
    {
      // The inner scope ends the object's life, which releases its reference and lets the VM hand
      // the same value out again.
      const Object other = probe.New("bob");
      EXPECT_EQ(named.Call<std::string>("describe", other), "Probe bob");
      // The second call is the one that can reuse the remembered choice, so the round starts with
      // a choice for Probe in place.
      EXPECT_EQ(named.Call<std::string>("describe", other), "Probe bob");
      released = other.Raw();
    }
    const Object thing = plain.New();
    cameBack += thing.Raw() == released ? 1 : 0;
    // Checked in each round, whether or not the value came back. A stale choice would send a plain
    // Object to the overload for Probe.
    EXPECT_EQ(named.Call<std::string>("describe", thing), "Object");
  }
  EXPECT_GT(cameBack, 0) << "The VM gave no reference's value twice, so this shows nothing.";
}

TEST_F(JniHostTest, ResultsKeepTheirKindsAndTextKeepsEveryCharacter) {
  const Object named = probe.New();
  // The length 10 is 3 + 1 + 6, which keeps the NUL and what follows it; without it the text would
  // stop at "nul". JNI's modified UTF-8 writes NUL and letters beyond the basic plane differently
  // from standard UTF-8, so these texts show a conversion that mixes the two up.
  for (const std::string& text :
       {std::string(), std::string("plain"), std::string("nul\0inside", 10), std::string("中文 ç 😀")}) {
    EXPECT_EQ(named.Call<std::string>("echo", text), text);
  }
  // Java's null arrives as an empty Value, not as an empty text.
  EXPECT_EQ(named.Call<Value>("echo", nullptr), Value());
  // Optional elements keep a null in its place, so the array still has three entries.
  EXPECT_THAT(probe.CallStatic<std::vector<std::optional<std::string>>>("texts"),
              ElementsAre("a", std::nullopt, "ç😀"));
  EXPECT_THAT(probe.CallStatic<std::vector<int>>("numbers"), ElementsAre(1, -2));
  EXPECT_THAT(probe.CallStatic<std::vector<bool>>("flags"), ElementsAre(true, false));
  EXPECT_EQ(probe.CallStatic<std::string>("text"), "typed as Object");

  const auto mixed = probe.CallStatic<Value::Array>("mixed");
  // Asserts rather than expects, since the lines below index into the array and must not run on a
  // shorter one.
  ASSERT_THAT(mixed, SizeIs(3));
  EXPECT_EQ(mixed[0], Value("text"));
  EXPECT_EQ(mixed[1].As<Object>().Get<std::string>("name"), "inner");
  EXPECT_EQ(mixed[2], Value());
}

TEST_F(JniHostTest, ReadsAndWritesFieldsStaticOrNot) {
  const Object named = probe.New("ann");
  const Object twin = probe.New("bea");
  // The handle is const, the Java object is not: setting a field changes what each handle to that
  // object sees.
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
  // A nested class goes by its binary name, with $ between the outer and the inner name.
  EXPECT_EQ(Class::Require("android.os.Build$VERSION").GetStatic<int>("SDK_INT"), 30);
  // Static fields belong to the class and outlast this test's objects, so they get back the values
  // they had; another check expects the label "probe".
  probe.SetStatic("label", std::string("probe"));
  probe.SetStatic("flag", false);
}

TEST_F(JniHostTest, MissingMembersAndJavaExceptionsAreClearFailures) {
  const Object named = probe.New();
  // A plain try block instead of a matcher, because three parts of the same failure are checked.
  // Without the line after the call, a call that throws nothing would pass unnoticed.
  try {
    named.Call("fail", "out of luck");
    ADD_FAILURE() << "The exception did not arrive.";
  } catch (const JavaFailure& failure) {
    EXPECT_EQ(failure.ClassName, "java.lang.IllegalStateException");
    EXPECT_EQ(failure.JavaMessage, "out of luck");
    // The text is the class name, a colon and Java's message. An exception without a message, as
    // below, gives the class name alone.
    EXPECT_STREQ(failure.what(), "java.lang.IllegalStateException: out of luck");
  }
  EXPECT_THAT([&] { probe.CallStatic("failWithout"); },
              ThrowsMessage<JavaFailure>(StrEq("java.lang.UnsupportedOperationException")));

  // Misuses that must fail with a text naming the member or the type at fault. The names with a
  // NUL are built with their full length, such as 22 + 1 + 5 = 28. Cut at the NUL, they would name
  // classes that exist, and the mistake would go unseen.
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
      {[&] { named.Set("twin", Class::Require("java.lang.Object").New()); },
       "Probe.twin is a com.orvalis.test.Probe, which cannot take object"},
      {[&] { named.Set("fixed", "x"); }, "Probe.fixed is final, so it cannot be set"},
      {[&] { probe.SetStatic("KIND", std::string("x")); }, "Probe.KIND is final, so it cannot be set"},
      {[&] { Class::Require("com.orvalis.test.Unmakeable").New(); },
       "com.orvalis.test.Unmakeable is abstract, so it has no objects of its own"},
      {[&] { Class::Require("java.lang.Runnable").New(); }, "java.lang.Runnable is an interface, so it has no objects"},
      {[&] { Class::Find(std::string("com.orvalis.test.Probe\0Other", 28)); }, "holds a NUL character"},
      {[&] { native::MakeProxy(std::string("com.orvalis.test.Callback\0", 26), {}); }, "holds a NUL character"},
      // A name that points nowhere, as an empty view does.
      {[&] { named.Call(std::string_view()); }, "no public method  that takes ()"},
      {[&] { probe.GetStatic<int>(std::string_view()); }, "has no public field"},
  };
  for (const auto& [misuse, says] : cases) {
    SCOPED_TRACE(says);
    EXPECT_THAT(misuse, ThrowsMessage<Failure>(HasSubstr(says)));
  }
  // Find answers an unknown class with an empty handle, Require with a failure.
  EXPECT_FALSE(Class::Find("com.orvalis.test.Missing"));
  EXPECT_THAT([] { Class::Require("com.orvalis.test.Missing"); }, Throws<Failure>());
  // A Java exception left pending would spoil the next JNI call, so a plain call has to work after
  // this run of failures. The two fields below must still hold what they held, since refused
  // writes may change nothing.
  EXPECT_EQ(named.Call<std::string>("echo", "still works"), "still works");
  EXPECT_EQ(named.Get<std::string>("fixed"), "fixed");
  EXPECT_EQ(probe.GetStatic<std::string>("KIND"), "probe");
}

TEST_F(JniHostTest, RefusesAThreadThatIsNotAttachedAndAttachesOnlyWhatItMustDetach) {
  const Object named = probe.New("ann");
  OnAnotherThread([&] {
    // The failure is caught inside the thread's own function, as it could not cross over to the
    // test's thread.
    EXPECT_THAT([&] { named.Call<std::string>("echo", "x"); }, ThrowsMessage<Failure>(HasSubstr("not attached")));
    {
      // The thread is not attached yet, so this scope attaches it and owes it a detaching.
      const native::AttachScope outer;
      {
        // Finds the thread attached already, so its end must leave the thread as it is.
        const native::AttachScope inner;
        EXPECT_EQ(named.Call<std::string>("echo", "x"), "x");
      }
      EXPECT_EQ(named.Get<std::string>("name"), "ann") << "The inner scope detached the thread.";
      const Object made = probe.CallStatic<Object>("make");  // Released while attached.
    }
    void* env = nullptr;
    // Asks the VM itself whether the outer scope detached the thread when it ended.
    EXPECT_EQ(Jvm()->GetEnv(&env, JNI_VERSION_1_6), JNI_EDETACHED);
  });
  // The main thread is Java's own: it needs no attaching and is never detached.
  EXPECT_FALSE(native::AttachThread());
  // Must do nothing on the main thread. The call after it would be refused if the thread had been
  // detached.
  native::DetachThread();
  EXPECT_EQ(named.Call<std::string>("echo", "x"), "x");
}

TEST_F(JniHostTest, ManyCallsLeaveNoReferenceLocalOrGlobalBehind) {
  probe.CallStatic("forgetHandedOut");
  const Object named = probe.New("ann");
  // A round makes an object, passes it alone and in an array, and receives a mixed array. A single
  // reference lost in a round would add up to a thousand.
  const auto calls = [&] {
    for (int i = 0; i < 1000; ++i) {
      const Object made = probe.CallStatic<Object>("make");
      EXPECT_THAT(named.Call<std::string>("describe", made), StartsWith("Probe made"));
      EXPECT_EQ(made.Call<std::string>("describe", std::vector{made, named}), "Probe[] 2");
      (void)probe.CallStatic<Value::Array>("mixed");
    }
  };
  calls();  // On the main thread, whose local frame lives as long as the VM.
  // Repeats the calls where the local references end with the attachment, unlike those of the main
  // thread.
  OnAnotherThread([&] {
    const native::AttachScope attached;
    calls();
  });
  // The two are the Probe class and the object named; whatever the rounds made has been released.
  EXPECT_EQ(hub.Host().LiveReferences(), baseline + 2);
  // A JNI reference, local or global, keeps its object from the collector.
  EXPECT_EQ(JvmHub::StaticInt("com.orvalis.test.Probe", "stillHeld"), 0);
}

TEST_F(JniHostTest, ChoosesTheMostSpecificOverloadInEitherOrderOfDeclarationAndRefusesACallThatTwoTakeAlike) {
  const Object named = probe.New("ann");
  const Object base = Class::Require("com.orvalis.test.ProbeBase").New();
  const Object both = Class::Require("com.orvalis.test.Ranks$Both").New();
  // Expected choices by Java's rule that the most specific overload wins. For a Probe and a text,
  // rank cannot use (Probe, ProbeBase), and (ProbeBase, Object) is narrower than (Object, Object).
  // Two nulls fit all three, and the first is the narrowest in both places. For pair, two texts
  // fit (String, Object) and (Object, String), and neither is narrower in both places, so the call
  // must be refused.
  const struct {
    const char* Method;
    std::vector<Value> Arguments;
    const char* Gives;  // Or, where two overloads take the arguments alike, "ambiguous".
  } cases[] = {
      {"rank", {named, named}, "Probe,ProbeBase"},
      {"rank", {named, "x"}, "ProbeBase,Object"},
      {"rank", {base, named}, "ProbeBase,Object"},
      {"rank", {"x", named}, "Object,Object"},
      {"rank", {nullptr, nullptr}, "Probe,ProbeBase"},
      {"pair", {"x", named}, "String,Object"},
      {"pair", {named, "x"}, "Object,String"},
      {"scale", {3}, "long 3"},
      {"pair", {"x", "y"}, "ambiguous"},
      {"pair", {nullptr, nullptr}, "ambiguous"},
      {"side", {both}, "ambiguous"},
  };
  // The two classes must give the same answers, so the choice cannot rest on the order in which
  // Java lists the overloads.
  for (const char* owner : {"com.orvalis.test.Ranks$Forward", "com.orvalis.test.Ranks$Backward"}) {
    const Class ranks = Class::Require(owner);
    for (const auto& [method, arguments, gives] : cases) {
      SCOPED_TRACE(fmt::format("{}.{} gives {}", owner, method, gives));
      // The second round must agree with the first: a remembered choice gives the same text, and
      // an ambiguous call is refused again.
      for (int round = 0; round < 2; ++round) {
        // Goes straight to the host, which takes the arguments as one list. The target is the
        // class itself, so the methods called are static.
        const auto call = [&] { return hub.Host().Call(ranks.Raw(), method, arguments); };
        if (std::string_view(gives) == "ambiguous") {
          EXPECT_THAT(call, ThrowsMessage<Failure>(HasSubstr("is ambiguous")));
        } else {
          EXPECT_EQ(call(), Value(gives));
        }
      }
    }
  }
  // A null fits several of describe's overloads, and none of them is the most specific.
  EXPECT_THAT(
      [&] { named.Call("describe", nullptr); },
      ThrowsMessage<Failure>(HasSubstr("A call with (null) is ambiguous: both com.orvalis.test.Probe.describe(")));
}

TEST_F(JniHostTest, CallsAnObjectAsItsOwnClassThoughItsReferenceOnceHeldAnother) {
  const Class builder = Class::Require("java.lang.StringBuilder");
  int cameBack = 0;
  // Unlike the test above that passes the returned value as an argument, this one calls a method
  // on it. Looking up toString by a remembered class would run Probe's method on a StringBuilder.
  for (int i = 0; i < 100; ++i) {
    native::Ref released = native::Ref::Null;
    {
      const Object named = probe.New("ann");
      EXPECT_EQ(named.Call<std::string>("toString"), "ann 0 0 0");
      released = named.Raw();
    }
    const Object text = builder.New("text");
    // Reuse is up to the VM, so the rounds where it happened are counted, and one is enough.
    cameBack += text.Raw() == released ? 1 : 0;
    EXPECT_EQ(text.Call<std::string>("toString"), "text");
  }
  EXPECT_GT(cameBack, 0) << "The VM gave no reference's value twice, so this shows nothing.";
}

TEST_F(JniHostTest, AnEmptyArrayFitsAnArrayOfAnyPrimitiveAndAnIntegerWidensAsInJava) {
  // The method's name is the type with an s, so "byte" calls bytes, which must answer "byte[] 0".
  for (const std::string type : {"byte", "char", "short", "long", "float", "double"}) {
    EXPECT_EQ(probe.CallStatic<std::string>(type + "s", std::vector<int>{}), type + "[] 0");
  }
  // An array takes its elements as they are, so an empty one that two overloads take is ambiguous.
  const Object named = probe.New("ann");
  // The leniency ends with the first element: the integers 1 and 2 are not widened into an array
  // of long.
  EXPECT_THAT([&] { probe.CallStatic("longs", std::vector{1, 2}); },
              ThrowsMessage<Failure>(HasSubstr("no public static method longs that takes (array)")));
  EXPECT_THAT([&] { named.Call("describe", std::vector<int>{}); }, ThrowsMessage<Failure>(HasSubstr("is ambiguous")));
  // Of abs(int), abs(long), abs(float) and abs(double), which all take an int, the narrowest.
  EXPECT_EQ(Class::Require("java.lang.Math").CallStatic<int>("abs", -3), 3);
  // A single integer does widen, and shows as the second of the three numbers in the text.
  // Narrowing is refused below even for 1, which would fit a byte, because the type decides and
  // not the value.
  named.Set("total", 7);
  EXPECT_EQ(named.Call<std::string>("toString"), "ann 0 7 0");
  EXPECT_THAT([&] { named.Set("tiny", 1); },
              ThrowsMessage<Failure>(HasSubstr("Probe.tiny is a byte, which cannot take int")));
}

TEST_F(JniHostTest, AStaticInitialiserThatThrowsIsAJavaFailureAtEachUse) {
  // Looking the class up must not run its static initialiser, or the failure would arrive here
  // instead of at the first use.
  const Class doomed = Class::Require("com.orvalis.test.Doomed");
  const std::function<void()> uses[] = {
      [&] { doomed.CallStatic<int>("answer"); },
      [&] { doomed.GetStatic<int>("value"); },
      [&] { doomed.New(); },
  };
  // The first use runs the initialiser; every later one finds the class unusable.
  EXPECT_THAT(uses[0], ThrowsMessage<JavaFailure>(StrEq("java.lang.ExceptionInInitializerError")));
  // Goes through the three uses again, the first included, which now fails with the later message
  // as well.
  for (const auto& use : uses) {
    EXPECT_THAT(use, ThrowsMessage<JavaFailure>(HasSubstr("Could not initialize class com.orvalis.test.Doomed")));
  }
  // The broken class must not affect calls to others.
  EXPECT_EQ(probe.CallStatic<int>("twice", 2), 4);
}

TEST_F(JniHostTest, AMissingTargetOrAnObjectForAClassIsAClearFailure) {
  // The calls go to the host itself, since they need a null reference as their target, or an
  // object where a class belongs.
  android::JniHost& host = hub.Host();
  const Object named = probe.New();
  const struct {
    std::function<void()> Misuse;
    const char* Says;
  } cases[] = {
      {[&] { host.Call(native::Ref::Null, "echo", {}); }, "There is no object or class for echo."},
      {[&] { host.GetField(native::Ref::Null, "name"); }, "There is no object or class for name."},
      {[&] { host.SetField(native::Ref::Null, "name", "x"); }, "There is no object or class for name."},
      {[&] { host.ClassOf(native::Ref::Null); }, "There is no object or class for a class look-up."},
      {[&] { host.Construct(native::Ref::Null, {}); }, "There is no object or class for a construction."},
      {[&] { host.Construct(named.Raw(), {}); }, "A com.orvalis.test.Probe is no class, and so cannot make an object."},
  };
  for (const auto& [misuse, says] : cases) {
    SCOPED_TRACE(says);
    // Compares whole messages, so a changed wording has to be changed here too.
    EXPECT_THAT(misuse, ThrowsMessage<Failure>(StrEq(says)));
  }
}

TEST_F(JniHostTest, AFailedStartLeavesNoReferenceBehind) {
  // Player classes that stop the start at different points, from a name that is not found to a
  // class that lacks the activity's field. The later it stops, the more references have been taken
  // and must be given back.
  const struct {
    std::string Player;
    const char* Says;
  } cases[] = {
      {"com.orvalis.test.Missing", "There is no player class com.orvalis.test.Missing."},
      {std::string(kPlayerClass) + '\0' + "Other", "holds a NUL character"},
      {"java.lang.Thread", "The player class java.lang.Thread has no class loader."},  // The system's own.
      {"java.sql.Date", "The app has no class com.orvalis.android.OrvalisNative"},     // Whose loader cannot see it.
      {"com.orvalis.test.Probe", "has no public field currentActivity"},
  };
  for (const auto& [player, says] : cases) {
    SCOPED_TRACE(player.c_str());
    // Counted anew for each case, so a leak is reported for the case that caused it and not for
    // those after it.
    const int before = GlobalReferences();
    // A failed start throws and so gives the caller no host to clean up; the references have to be
    // released on the way out.
    EXPECT_THAT([&] { android::JniHost::Install(Jvm(), player); }, ThrowsMessage<Failure>(HasSubstr(says)));
    EXPECT_EQ(GlobalReferences(), before);
  }
}

// On a phone such a thread sees only the system's classes by name, so the game hands in the class itself.
TEST_F(JniHostTest, StartsWithThePlayerClassItselfOnAThreadThatNativeCodeAttached) {
  JNIEnv* env = Env();
  const jclass found = env->FindClass("com/orvalis/test/GamePlayer");
  // A local reference is valid on its own thread alone, so the class needs a global one to be used
  // on the thread below.
  const auto player = static_cast<jclass>(env->NewGlobalRef(found));
  env->DeleteLocalRef(found);
  OnAnotherThread([&] {
    const native::AttachScope attached;
    // Builds a second host directly from the class, while the fixture's host goes on living.
    const auto host = std::make_shared<android::JniHost>(Jvm(), player);
    EXPECT_EQ(host->CurrentActivity().Get<std::string>("filesDir"), "/data/user/0/com.orvalis.demo/files");
    // The look-up by name must work on this thread as well, though it was attached by native code.
    EXPECT_TRUE(host->FindClass("com.orvalis.test.Probe"));
    EXPECT_THAT([] { std::make_shared<android::JniHost>(Jvm(), jclass{}); },
                ThrowsMessage<Failure>(StrEq("There is no player class.")));
  });
  // The thread has been joined by now, so the host that used the class is gone.
  env->DeleteGlobalRef(player);
}

TEST_F(JniHostTest, FailingCallsExceptionsAndFieldsLeaveTheLocalFrameOfALongAttachmentAsItWas) {
  const Object named = probe.New("ann");
  // The object points to itself, so that reading twin below gives an object and not null.
  named.Set("twin", named);
  const Class doomed = Class::Require("com.orvalis.test.Doomed");
  const Class ranks = Class::Require("com.orvalis.test.Ranks$Forward");
  // Calls that fail at different stages: no such member, no fitting overload, an ambiguous one, an
  // exception in Java, a wrong target. A way out that forgets its local references shows up in the
  // count.
  const std::function<void()> failing[] = {
      [&] { named.Call("missing"); },
      [&] { named.Call("describe", 1, 2, 3); },
      [&] { named.Call("describe", nullptr); },
      [&] { named.Call("describe", std::vector<int>{}); },
      [&] { named.Call("fail", "out of luck"); },
      [&] { probe.CallStatic("failWithout"); },
      [&] { probe.CallStatic("longs", std::vector{1}); },
      [&] { ranks.CallStatic("pair", "x", "y"); },
      [&] { ranks.CallStatic("rank", named, std::vector{named}); },
      [&] { doomed.CallStatic<int>("answer"); },
      [&] { doomed.GetStatic<int>("value"); },
      [&] { probe.New(true); },
      [&] { hub.Host().Call(native::Ref::Null, "echo", {}); },
      [&] { hub.Host().Construct(named.Raw(), {}); },
      [&] { named.Get<int>("missing"); },
      [&] { named.Set("level", "five"); },
      [&] { probe.GetStatic<std::string>("name"); },
  };
  // The calls that succeed are measured as well, with arrays, fields and a class that is not found
  // among them.
  const std::function<void()> working[] = {
      [&] { (void)probe.CallStatic<std::string>("bytes", std::vector<int>{}); },
      [&] { (void)named.Get<std::string>("name"); },
      [&] { (void)named.Get<Object>("twin"); },
      [&] { (void)probe.GetStatic<std::string>("label"); },
      [&] { named.Set("name", "ann"); },
      [&] { named.Set("total", 3); },
      [&] { (void)named.Call<std::string>("describe", std::vector{named, named}); },
      [&] { (void)named.Call<std::string>("describe", std::vector<std::string>{"a", "b"}); },
      [&] { (void)named.Call<std::string>("describe", std::vector{1, 2}); },
      [&] { (void)probe.CallStatic<Value::Array>("mixed"); },
      [&] { (void)Class::Find("com.orvalis.test.Missing"); },
      [&] { (void)named.GetClass(); },
  };
  // On a pool thread that stays attached throughout, whose frame outlives every call.
  const auto [before, after] = hub.Runtime().Await(RunOnPool([&] {
    // One attachment spans both counts. Attaching for each call would free the leaked references
    // and hide them.
    const native::AttachScope attached;
    const int start = LocalReferences();
    // A hundred rounds turn one leaked reference in one of the calls into a hundred, well apart
    // from any noise.
    for (int round = 0; round < 100; ++round) {
      // JavaFailure is a kind of Failure, so this takes refusals by the host and exceptions from
      // Java alike.
      for (const auto& use : failing) EXPECT_THROW(use(), Failure);
      for (const auto& use : working) use();
    }
    return std::pair(start, LocalReferences());
  }));
  EXPECT_EQ(after, before);
}

TEST_F(JniHostTest, TheCacheHoldsOneReferenceForEachClassHoweverOftenAndFromHowManyThreadsItIsAsked) {
  constexpr int kClasses = 40;
  // Objects of as many classes, which share one name.
  const auto specimens =
      Class::Require("com.orvalis.test.Specimen").CallStatic<std::vector<Object>>("ofClassesApart", kClasses);
  // Counted after the specimens arrived, so their own references are in both counts and cancel
  // out.
  const int before = GlobalReferences();
  const auto lookUps = [&] {
    for (const Object& specimen : specimens) {
      EXPECT_EQ(specimen.Call<std::string>("name"), "specimen");
      // The specimen is target and argument at once, so its class is asked for in both roles.
      EXPECT_EQ(specimen.Call<bool>("equals", specimen), true);
    }
  };
  // At once on several threads, whose misses meet, and then again.
  std::vector<std::thread> threads;
  // Threads that miss the same class at the same time may each make a reference, of which one may
  // stay. If all stayed, four threads and forty classes could leave 160.
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      const native::AttachScope attached;
      lookUps();
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Runs once more on the main thread, when the classes are known, and must add nothing.
  lookUps();
  // One for each class, and those of the results.
  EXPECT_LE(GlobalReferences() - before, kClasses + 3);
}

TEST_F(JniHostTest, ArraysLargerThanACallsFramePassBothWaysAndOnesWithoutEndAreRefused) {
  // An array this long needs its elements' local references released in portions, in both
  // directions; the test fails if they pile up in one frame.
  const std::vector<std::string> many(2000, "t");
  EXPECT_EQ(probe.CallStatic<int>("count", many), 2000);
  const auto texts = probe.CallStatic<std::vector<std::string>>("manyTexts", 2000);
  // Asserts, because asking an empty vector for its last element is undefined.
  ASSERT_THAT(texts, SizeIs(2000));
  EXPECT_EQ(texts.back(), "t1999");
  std::atomic<std::size_t> taken = 0;
  const Object proxy = native::MakeProxy("com.orvalis.test.Callback",
                                         {{"take", [&](std::vector<std::string> values) { taken = values.size(); }}});
  EXPECT_EQ(probe.CallStatic<std::string>("offer", proxy, many), "taken");
  EXPECT_EQ(taken.load(), 2000);

  // An array that holds itself has no deepest level, so the limit on nesting is what ends the
  // conversion.
  EXPECT_THAT([&] { probe.CallStatic<Value>("selfHolding"); },
              ThrowsMessage<Failure>(HasSubstr("An array from Java nests more than 16 deep")));
  EXPECT_THAT([&] { probe.CallStatic<Value>("doubling", 40); },
              ThrowsMessage<Failure>(HasSubstr("An array from Java nests more than 16 deep")));
  // 1 << 21 is 2097152, twice the limit of 1048576. The elements are null, so it is their number
  // that counts and not their content.
  EXPECT_THAT([&] { probe.CallStatic<Value>("nulls", 1 << 21); },
              ThrowsMessage<Failure>(HasSubstr("An array from Java holds more than 1048576 elements")));
  // An array of bytes comes as an object, whatever its size: a file or a picture of megabytes.
  EXPECT_EQ(probe.CallStatic<Object>("bigImage").Call<int>("hashCode"),
            probe.GetStatic<Object>("image").Call<int>("hashCode"));
  std::atomic<bool> tookImage = false;
  const Object imageTaker = native::MakeProxy(
      "com.orvalis.test.Callback", {{"take", [&](std::vector<Object> values) { tookImage = values.size() == 1; }}});
  EXPECT_EQ(probe.CallStatic<std::string>("offerImage", imageTaker), "taken");
  EXPECT_TRUE(tookImage.load());
  // On the way into a proxy the same limit holds, but here Java is the caller, so the failure has
  // to reach it as a Java exception.
  EXPECT_EQ(probe.CallStatic<std::string>("offer", proxy, nullptr),
            "IllegalArgumentException: The argument 1 of take: An array from Java nests more than 16 deep.");
  EXPECT_EQ(probe.CallStatic<int>("twice", 2), 4);
}

// Any Java code may call a proxy's handler, or its native method by reflection, with whatever it likes.
TEST_F(JniHostTest, AProxysHandlerRefusesWhatItsMethodDoesNotDeclare) {
  // Counts the handlers that ran. It must stay at zero, as the arguments are checked against the
  // Java method before a handler is called.
  std::atomic<int> answered = 0;
  const Object proxy = native::MakeProxy("com.orvalis.test.Callback", {{"answer",
                                                                        [&](std::string, int, bool) {
                                                                          ++answered;
                                                                          return std::string("x");
                                                                        }},
                                                                       {"count", [&] { return ++answered; }}});
  constexpr std::string_view kIncomplete =
      "IllegalArgumentException: A proxy's call came without its method, argument types or return type.";
  // The calls and their refusals come back as one text, in order. The {0} stands for the same
  // refusal three times, for calls that came incomplete.
  EXPECT_EQ(probe.CallStatic<std::string>("misuseHandler", proxy),
            fmt::format("IllegalArgumentException: The argument 2 of answer is a java.lang.String, which cannot pass "
                        "for int. | "
                        "IllegalArgumentException: The argument 3 of answer is a java.lang.String, which cannot pass "
                        "for boolean. | "
                        "IllegalArgumentException: answer takes 3 arguments, not 2. | "
                        "IllegalArgumentException: java.lang.Runnable.run is no method of the proxy's interfaces. | "
                        "IllegalArgumentException: The argument 2 of answer is a java.lang.String, which cannot pass "
                        "for int. | "
                        "IllegalArgumentException: answer takes 3 arguments, not 1. | {0} | {0} | {0}",
                        kIncomplete));
  EXPECT_EQ(answered.load(), 0);

  // The handler takes no parameters, so the refusals can come from nothing but the types that the
  // Java method declares.
  const Object measuring = native::MakeProxy("com.orvalis.test.Callback", {{"measure", [&] {
                                                                              ++answered;
                                                                              return std::string("x");
                                                                            }}});
  std::string refusals;
  int argument = 0;
  // Builds the expected text for six parameters, one refusal for each. Arguments are numbered from
  // 1, so the first reads "argument 1 of measure" with long, and the separator is left out before
  // it.
  for (const char* type : {"long", "short", "byte", "char", "float", "double"}) {
    refusals += fmt::format(
        "{}IllegalArgumentException: The argument {} of measure is a java.lang.String, which "
        "cannot pass for {}.",
        argument == 0 ? "" : " | ", argument + 1, type);
    ++argument;
  }
  EXPECT_EQ(probe.CallStatic<std::string>("misuseHandlerWithTexts", measuring), refusals);
  EXPECT_EQ(answered.load(), 0);
}

TEST_F(JniHostTest, FindsMembersNamedWithLettersBeyondTheBasicPlaneAndNamesThemToJavaWhole) {
  // Such a letter is four bytes in standard UTF-8 but a pair of three-byte units in JNI's modified
  // form, so a name handed over unconverted would not be found.
  EXPECT_EQ(probe.CallStatic<int>("𝒜rea", 4), 16);
  EXPECT_EQ(probe.GetStatic<int>("𝒳"), 3);
  const Object proxy = native::MakeProxy("com.orvalis.test.Callback", {{"𝒶sk", [](int number) { return number; }}});
  // The name also has to survive the way back, inside the text of a Java exception.
  EXPECT_EQ(probe.CallStatic<std::string>("misuseNamed", proxy),
            "The argument 1 of 𝒶sk is a java.lang.String, which cannot pass for int.");
}

TEST_F(JniHostTest, AMessageFromJavaWithoutItsPathOrMethodReachesNoSceneAndSaysSo) {
  probe.CallStatic("sendIncomplete");
  // The mistake is logged instead of being thrown into Java, and the call after it shows that the
  // host goes on.
  EXPECT_THAT(hub.Console().Errors(), Contains(HasSubstr("A message from Java has no path or no method.")));
  EXPECT_EQ(probe.CallStatic<int>("twice", 2), 4);
}

TEST_F(JniHostTest, AProxysAnswerThatItsMethodCannotGiveIsAClassCastExceptionThatSaysWhy) {
  // Answers that fit and answers that do not, side by side. An integer cannot be a text, nor a
  // text an int, while 7 and 8 pass. The handler that returns nothing gives Java false, and an
  // array of integers passes as numbers but not as texts.
  const Object proxy = native::MakeProxy("com.orvalis.test.Answers", {
                                                                         {"text", [] { return 5; }},
                                                                         {"number", [] { return "seven"; }},
                                                                         {"flag", [] {}},
                                                                         {"wide", [] { return 7; }},
                                                                         {"any", [] { return 8; }},
                                                                         {"chars", [] { return "abc"; }},
                                                                         {"numbers", [] { return std::vector{1, 2}; }},
                                                                         {"texts", [] { return std::vector{1}; }},
                                                                     });
  EXPECT_EQ(probe.CallStatic<std::string>("askAll", proxy),
            "ClassCastException: The native answer to text is an integer, which cannot pass for java.lang.String. | "
            "ClassCastException: The native answer to number is a text, which cannot pass for int. | "
            "false | 7 | 8 | abc | [1, 2] | "
            "ClassCastException: The native answer to texts is an array, which cannot pass for [Ljava.lang.String;.");
  // Java code may swallow the exception, so the reason must be in the log as well.
  EXPECT_THAT(hub.Console().Errors(), Contains(HasSubstr("The native answer to text is an integer")));
}

// Java's side of the conversion fails, which must stop the call there: Java never runs with null in place of the text.
TEST_F(JniHostTest, ATextThatTheJavaHeapCannotHoldFailsOnTheSideThatGaveIt) {
  // The heap is full but for 4 MiB, and the text takes 6 MiB in Java, which holds a letter beyond the basic plane as
  // two UTF-16 units.
  constexpr int kRoom = 4;
  constexpr std::string_view kLetter = "😀";
  std::string text;
  // (4 + 2) << 20 is 6291456 bytes, and at four bytes a letter that makes 1572864 letters. In Java
  // each takes two units of two bytes, again four, so the text needs the 6 MiB there too.
  for (std::size_t i = 0; i < ((std::size_t{kRoom} + 2) << 20) / kLetter.size(); ++i) text += kLetter;
  const Value huge = std::move(text);
  const Object named = probe.New("ann");
  // Comes after the object was made, since little can be allocated once the heap is taken.
  probe.CallStatic("occupyAllBut", kRoom);
  // Frees the heap when the test ends, even if something in between throws.
  const ScopeExit vacate([&] { probe.CallStatic("vacate"); });

  android::JniHost& host = hub.Host();
  // The same text inside an array, so that the conversion of elements is tested as well as that of
  // a single text.
  const Value texts = Value::Array{huge};
  const std::function<void()> uses[] = {
      [&] { host.Call(probe.Raw(), "hear", std::span(&huge, 1)); },
      [&] { host.Call(probe.Raw(), "hear", std::span(&texts, 1)); },
      [&] { host.SetField(named.Raw(), "name", huge); },
      [&] { host.Construct(probe.Raw(), std::span(&huge, 1)); },
  };
  for (const auto& use : uses) {
    EXPECT_THAT(use, ThrowsMessage<JavaFailure>(StrEq("java.lang.OutOfMemoryError: Java heap space")));
  }
  // The method would have changed this text had it run, so the calls stopped before they reached
  // Java's code. The name below shows the same for the field.
  EXPECT_EQ(probe.GetStatic<std::string>("heard"), "nothing");
  EXPECT_EQ(named.Get<std::string>("name"), "ann");

  const Object proxy = native::MakeProxy(
      "com.orvalis.test.Answers",
      {{"text", [&]() -> const Value& { return huge; }}, {"texts", [&]() -> const Value& { return texts; }}});
  // Here the conversion fails on an answer to Java. Java must get the memory error itself and not
  // the ClassCastException used for answers of the wrong type.
  EXPECT_EQ(probe.CallStatic<std::string>("askForTexts", proxy),
            "OutOfMemoryError: Java heap space | OutOfMemoryError: Java heap space");
}

TEST_F(JniHostTest, TheHandlersOfProxiesThatJavaLetGoOfGoWithTheNextProxy) {
  probe.CallStatic("forgetHandedOut");
  for (int i = 0; i < 50; ++i) {
    // The handler below captures this object, so its reference lives as long as the handler does.
    const Object made = probe.CallStatic<Object>("make");
    (void)native::MakeProxy("com.orvalis.test.Callback", {{"nothing", [made](Object) {}}});
  }
  const int held = baseline + 1;  // The class of the probe.
  EXPECT_EQ(hub.Host().LiveReferences(), held + 50) << "Each handler holds its object.";
  // The collector works in its own time, so this repeats until the count is right. Making another
  // proxy is what clears out the handlers whose proxies are gone.
  WaitUntil([&] {
    (void)JvmHub::StaticInt("com.orvalis.test.Probe", "stillHeld");  // Lets the collector take the proxies.
    (void)native::MakeProxy("com.orvalis.test.Callback", {});
    return hub.Host().LiveReferences() == held;
  });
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
          // Notes the thread, to prove below that the answer was given on the caller's thread and
          // not sent to the test's own.
          answeredOn = std::this_thread::get_id();
          // "why", 42 and true give "why42!", the first part of the text expected below.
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

// Calls one proxy's method from Java, and makes a game that holds on to it.
void PlayWithAProxyThatJavaKeeps() {
  const Class probe = Class::Require("com.orvalis.test.Probe");
  probe.CallStatic("forgetHandedOut");
  const Object made = probe.CallStatic<Object>("make");
  probe.CallStatic("keep", native::MakeProxy("com.orvalis.test.Callback", {{"nothing", [made](Object) {}}}));
}

TEST(TheEnd, LetsTheProxiesHandlersGoWithWhatTheyHoldThoughJavaKeepsTheProxies) {
  {
    const JvmHub first;  // Which warms what the VM keeps of its own for good.
    PlayWithAProxyThatJavaKeeps();
  }
  // Counted between two games, so that what the VM set up once during the first is not mistaken
  // for a leak of the second.
  const int before = GlobalReferences();
  {
    const JvmHub game;
    PlayWithAProxyThatJavaKeeps();
  }
  EXPECT_EQ(GlobalReferences(), before);
  EXPECT_EQ(JvmHub::StaticInt("com.orvalis.test.Probe", "stillHeld"), 0);
  // The kept proxy can still be called after its game has ended. It answers with null, 0 and false
  // for the handlers that are gone, and does not fail.
  EXPECT_EQ(JvmHub::StaticText("com.orvalis.test.Probe", "askKept"), "null/0/false/true/asker");
}

TEST(TheEnd, MayComeFromAProxyThatJavaCallsOnTheMainThread) {
  JvmHub game;
  int answered = 0;
  // Refers to the host that is running now, which is the one that ends when the handler restarts
  // the game.
  android::JniHost& ending = game.Host();
  const Object proxy = native::MakeProxy(
      "com.orvalis.test.Callback", {{"count", [&] {
                                       // Ends the host while one of its own calls is still on the
                                       // stack, which must not pull the handler away from under
                                       // itself.
                                       game.Restart();
                                       // The host that ended lives until this call returns, and makes no more proxies.
                                       EXPECT_THAT([&] { ending.MakeProxy("com.orvalis.test.Callback", {}); },
                                                   ThrowsMessage<Failure>(HasSubstr("The native layer has ended")));
                                       return ++answered;
                                     }}});
  // The 1 shows that the answer given after the restart still found its way back to Java.
  EXPECT_EQ(Class::Require("com.orvalis.test.Probe").CallStatic<int>("countHere", proxy), 1);
  EXPECT_EQ(Class::Require("com.orvalis.test.Probe").CallStatic<int>("twice", 4), 8) << "The new game goes on.";
}

// The game keeps the host that Install gave it, and objects of its first run outlive the restart. When one of them
// goes, either the ended host keeps its reference, or the VM may give the same value to an object of the next run, for
// which the next host must choose anew rather than take the choice that the same value had before.
TEST(TheEnd, AReferenceThatAnObjectOfTheEndedGameLetGoIsChosenForAnewByTheNextGame) {
  JvmHub game;
  std::vector<Object> outliving;
  // Fifty objects allow for several attempts, since a released value may not come back at the
  // first.
  for (int i = 0; i < 50; ++i) outliving.push_back(Class::Require("com.orvalis.test.Probe").CallStatic<Object>("make"));
  const std::shared_ptr<native::Host> kept = game.Host().shared_from_this();
  game.Restart();
  const Object named = Class::Require("com.orvalis.test.Probe").New("ann");
  const Class plain = Class::Require("java.lang.Object");
  for (Object& old : outliving) {
    // Gives the new host a choice for this reference, which is the one that could be wrongly
    // reused after the release.
    EXPECT_THAT(named.Call<std::string>("describe", old), StartsWith("Probe made"));
    const native::Ref released = old.Raw();
    old = {};
    // The new game releases nothing meanwhile, so nothing of its own tells it that a value may have come back.
    std::vector<Object> made;
    bool cameBack = false;
    // Keeps the objects it makes, so that each new one needs another value, and gives up after
    // 20000 if the old value does not turn up.
    while (!cameBack && made.size() < 20000) {
      made.push_back(plain.New());
      cameBack = made.back().Raw() == released;
    }
    if (cameBack) {
      EXPECT_EQ(named.Call<std::string>("describe", made.back()), "Object");
      // One returned value proves the point. If none returns, the ended host kept its references,
      // and that is accepted too.
      break;
    }
  }
}

TEST(TheEnd, WaitsOnlySoLongForAHandlerThatWaitsForTheMainThread) {
  JvmHub game;
  std::atomic<bool> inside = false;
  std::atomic<bool> ended = false;
  const Object proxy = native::MakeProxy("com.orvalis.test.Callback", {{"count", [&] {
                                                                          inside = true;
                                                                          // Waits for a flag that is set only after the
                                                                          // restart has returned. A restart that waited for
                                                                          // this handler without limit would never finish.
                                                                          WaitUntil([&] { return ended.load(); });
                                                                          return 5;
                                                                        }}});
  Class::Require("com.orvalis.test.Probe").CallStatic("countOnThread", proxy);
  // The restart must find the handler already running; started too early, it would have nothing to
  // wait for.
  WaitUntil([&] { return inside.load(); });
  game.Restart();
  // Lets the handler go on after the end of its game. Its answer 5 must still arrive in Java, as
  // the next line checks.
  ended = true;
  EXPECT_EQ(JvmHub::StaticInt("com.orvalis.test.Probe", "counted"), 5);
  EXPECT_THAT(game.Console().Errors(), Contains(HasSubstr("without waiting any longer for 1 of Java's calls")));
}

// Each test runs in a process of its own, so in this one no host has started, nor registered its natives, when Java
// sends: an SDK may call back while the app starts.
TEST(BeforeTheHost, AMessageFromJavaIsDroppedAndThrowsNothingIntoJava) {
  // Starts the VM alone, without a hub, so there is no host to receive the message.
  Jvm();
  JNIEnv* env = Env();
  const jclass native = env->FindClass("com/orvalis/android/OrvalisNative");
  ASSERT_TRUE(native);
  const jmethodID send =
      env->GetStaticMethodID(native, "sendMessage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  ASSERT_TRUE(send);
  const jstring path = env->NewStringUTF("AgentHub");
  const jstring method = env->NewStringUTF("recvAndroidAgentCreated");
  env->CallStaticVoidMethod(native, send, path, method, nullptr);
  // Reads the state and clears it before reporting, because few JNI calls are allowed while an
  // exception is pending, and the ones below would add faults of their own.
  const bool thrown = env->ExceptionCheck();
  env->ExceptionClear();
  EXPECT_FALSE(thrown);
  // The main thread's local frame lasts as long as the VM, so the references are released by hand.
  for (const jobject local : {jobject(path), jobject(method), jobject(native)}) env->DeleteLocalRef(local);
  EXPECT_EQ(TakeJvmOutput(), "") << "The VM's JNI checks found a fault.";
}

}  // namespace
}  // namespace Orvalis::test
