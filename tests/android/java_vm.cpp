/*
 * Gives the tests a real Java VM, which starts behind a function-local static as soon as something
 * here needs it. The VM's printed text goes through `Print` into one buffer under a mutex, and
 * `TakeJvmOutput` empties it. Reference counts come from a heap walk by the VM's tool interface,
 * whose callback fills a `Roots` on the caller's stack. `JvmHub` hooks into the native layer of
 * its base, where it creates the activity and the host, and its destructor shuts the activity down
 * again. Everything that goes through `Env` needs an attached thread.
 */
#include "tests/android/java_vm.h"

#include <fmt/core.h>
#include <jvmti.h>

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <stdexcept>

#include "orvalis/base/text/strings.h"

namespace Orvalis::test {
namespace {

std::mutex outputMutex;
std::string output;

// The VM calls this in place of `vfprintf`, from whichever thread has something to print, hence
// the lock around the buffer.
jint JNICALL Print(FILE*, const char* format, va_list args) {
  char line[4096];
  const int length = std::vsnprintf(line, sizeof line, format, args);
  const std::scoped_lock lock(outputMutex);
  // `vsnprintf` returns the length that the whole text needs, or a negative number on failure. The
  // clamp keeps to what `line` holds: 5000 gives 4095 characters, and -1 gives none.
  output.append(line, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof line) - 1)));
  return length;
}

JavaVM* Start() {
  // The options point into this string, so it must live until `JNI_CreateJavaVM` returns.
  std::string classPath = std::string("-Djava.class.path=") + ANDROID_CLASS_PATH;
  JavaVMOption options[] = {
      {classPath.data(), nullptr},
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {const_cast<char*>("-Xmx256m"), nullptr},
      {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&Print)},
  };
  // The last field, `JNI_FALSE`, makes the start fail on an option that the VM does not know,
  // instead of skipping it.
  JavaVMInitArgs args{JNI_VERSION_1_6, static_cast<jint>(std::size(options)), options, JNI_FALSE};
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    throw std::runtime_error("The Java VM did not start.");
  }
  return vm;
}

// JNI wants slashes: "com.orvalis.test.GamePlayer" is looked up as "com/orvalis/test/GamePlayer".
// An unknown class leaves a Java exception, which becomes a C++ one here. The result is a local
// reference that the caller deletes.
jclass Find(JNIEnv* env, const char* name) {
  const jclass found = env->FindClass(text::Replace(name, ".", "/").c_str());
  ThrowPending(env);
  return found;
}

jvmtiEnv* Tools() {
  static jvmtiEnv* const tools = [] {
    jvmtiEnv* env = nullptr;
    if (Jvm()->GetEnv(reinterpret_cast<void**>(&env), JVMTI_VERSION_1_2) != JNI_OK) {
      throw std::runtime_error("The Java VM has no tool interface.");
    }
    jvmtiCapabilities wanted{};
    // Tags are an optional capability: without it, `GetTag` and `SetTag` fail and threads could
    // not be told apart.
    wanted.can_tag_objects = 1;
    if (env->AddCapabilities(&wanted) != JVMTI_ERROR_NONE) throw std::runtime_error("The VM cannot tag objects.");
    return env;
  }();
  return tools;
}

// The VM's own thread walks the heap while the caller waits, which the thread sanitizer cannot see: atomics, then.
struct Roots {
  std::atomic<jlong> Thread = 0;
  std::atomic<int> Locals = 0;
  std::atomic<int> Globals = 0;
};

jint JNICALL CountRoot(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* info, jlong, jlong, jlong, jlong*,
                       jlong*, jint, void* data) {
  auto& roots = *static_cast<Roots*>(data);
  if (kind == JVMTI_HEAP_REFERENCE_JNI_GLOBAL) ++roots.Globals;
  // `info` is a union, so its `jni_local` part may be read only after the kind has been checked.
  if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL && info->jni_local.thread_tag == roots.Thread) ++roots.Locals;
  return 0;  // The roots alone are counted: nothing below them is visited.
}

struct Counted {
  int Locals = 0;
  int Globals = 0;
};

// The calling thread is told apart by a tag on its Thread object, which the walk reports with each local reference.
Counted CountRoots() {
  static std::atomic<jlong> lastTag = 0;
  jthread self = nullptr;
  jlong tag = 0;
  Tools()->GetCurrentThread(&self);
  Tools()->GetTag(self, &tag);
  // Zero means "no tag", so the counter is raised before its first use and tags start at 1. A
  // thread keeps its tag, and later walks from it use the same one.
  if (tag == 0) Tools()->SetTag(self, tag = ++lastTag);
  // `GetCurrentThread` made a local reference of its own. It goes before the walk, which would
  // otherwise count it.
  Env()->DeleteLocalRef(self);
  Roots roots;
  roots.Thread = tag;
  jvmtiHeapCallbacks callbacks{};
  callbacks.heap_reference_callback = &CountRoot;
  if (Tools()->FollowReferences(0, nullptr, nullptr, &callbacks, &roots) != JVMTI_ERROR_NONE) {
    throw std::runtime_error("The VM did not walk its heap.");
  }
  return {roots.Locals, roots.Globals};
}

}  // namespace

int LocalReferences() { return CountRoots().Locals; }
int GlobalReferences() { return CountRoots().Globals; }

JavaVM* Jvm() {
  static JavaVM* const vm = Start();
  return vm;
}

JNIEnv* Env() {
  void* env = nullptr;
  // `GetEnv` does not attach a thread; it only reports that it is detached.
  if (Jvm()->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) throw std::logic_error("The thread is not attached.");
  return static_cast<JNIEnv*>(env);
}

// Few JNI calls are allowed while an exception is pending, so it is cleared before C++ unwinds
// through code that may make some. It is printed first, while it still exists.
void ThrowPending(JNIEnv* env) {
  if (!env->ExceptionCheck()) return;
  env->ExceptionDescribe();
  env->ExceptionClear();
  throw std::runtime_error("The Java side threw.");
}

std::string TakeJvmOutput() {
  const std::scoped_lock lock(outputMutex);
  std::string taken = std::exchange(output, {});
  // The test servers ignore SIGPIPE, as servers do, and the VM's checks report that once. It concerns no JNI call.
  const std::size_t signals = taken.find("Warning: SIGPIPE handler modified!");
  if (signals != std::string::npos) {
    const std::string_view last = "Consider using jsig library.\n";
    const std::size_t end = taken.find(last, signals);
    // Cuts from the start of the warning through its last line, so a warning at 10 whose last line
    // begins at 200 loses 190 + 29 characters. If the last line is not there, all that follows the
    // start goes.
    taken.erase(signals, end == std::string::npos ? std::string::npos : end - signals + last.size());
  }
  return taken;
}

HubOptions JvmHub::OnJvm(HubOptions options, const std::shared_ptr<std::shared_ptr<android::JniHost>>& host) {
  // The hook keeps the slot, not the host, so every run of it can put a fresh host where `Host()`
  // looks.
  options.NativeLayer = [host] {
    JNIEnv* env = Env();
    const jclass player = Find(env, kPlayerClass);
    const jclass activityClass = Find(env, "com.orvalis.test.GameActivity");
    const jobject activity = env->NewObject(activityClass, env->GetMethodID(activityClass, "<init>", "()V"));
    ThrowPending(env);
    // From here the static field keeps the activity alive, and the local references can go.
    env->SetStaticObjectField(
        player, env->GetStaticFieldID(player, "currentActivity", "Lcom/orvalis/test/GameActivity;"), activity);
    env->DeleteLocalRef(activity);
    env->DeleteLocalRef(activityClass);
    env->DeleteLocalRef(player);
    *host = android::JniHost::Install(Jvm(), kPlayerClass);
  };
  return options;
}

// `JvmSlot` is the first base, so the slot exists by the time `TestHub` is built with options that
// refer to it.
JvmHub::JvmHub(HubOptions options) : TestHub(OnJvm(std::move(options), detail::JvmSlot::Host)) {}

// This body runs before the destructor of `TestHub`, so the activity shuts down while the base is
// still whole.
JvmHub::~JvmHub() {
  JNIEnv* env = Env();
  const jclass player = Find(env, kPlayerClass);
  const jfieldID field = env->GetStaticFieldID(player, "currentActivity", "Lcom/orvalis/test/GameActivity;");
  if (const jobject activity = env->GetStaticObjectField(player, field)) {
    const jclass activityClass = env->GetObjectClass(activity);
    env->CallVoidMethod(activity, env->GetMethodID(activityClass, "shutDown", "()V"));
    // An exception from `shutDown` is dropped: it may not stay pending for the JNI calls below,
    // and a destructor should not throw.
    env->ExceptionClear();
    env->DeleteLocalRef(activityClass);
    env->DeleteLocalRef(activity);
  }
  env->SetStaticObjectField(player, field, nullptr);
  env->DeleteLocalRef(player);
}

int JvmHub::StaticInt(const char* className, const char* method) {
  JNIEnv* env = Env();
  const jclass owner = Find(env, className);
  const jint result = env->CallStaticIntMethod(owner, env->GetStaticMethodID(owner, method, "()I"));
  // `DeleteLocalRef` is allowed with an exception pending, and `ThrowPending` may leave the
  // function, so the reference goes first.
  env->DeleteLocalRef(owner);
  ThrowPending(env);
  return result;
}

}  // namespace Orvalis::test

namespace Orvalis::test {

std::string JvmHub::StaticText(const char* className, const char* method) {
  JNIEnv* env = Env();
  const jclass owner = Find(env, className);
  const auto result = static_cast<jstring>(
      env->CallStaticObjectMethod(owner, env->GetStaticMethodID(owner, method, "()Ljava/lang/String;")));
  env->DeleteLocalRef(owner);
  ThrowPending(env);
  if (!result) return "(null)";
  const char* chars = env->GetStringUTFChars(result, nullptr);
  // The text is copied because `chars` is no longer valid once it is released.
  std::string text(chars);
  env->ReleaseStringUTFChars(result, chars);
  env->DeleteLocalRef(result);
  return text;
}

}  // namespace Orvalis::test
