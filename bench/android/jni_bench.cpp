#include <jni.h>

#include <filesystem>

#include "android/host.h"
#include "android/jni/env.h"
#include "bench/support/figures.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/base/text/guid.h"
#include "orvalis/platform/native/object.h"
#include "sandbox/device/device.h"

namespace Orvalis::bench {
namespace {

JNIEnv* StartJvm() {
  std::string classPath = std::string("-Djava.class.path=") + ANDROID_CLASS_PATH;
  JavaVMOption options[] = {{classPath.data(), nullptr}};
  JavaVMInitArgs args{JNI_VERSION_1_6, 1, options, JNI_FALSE};
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    throw InvalidOperationError("The Java VM did not start.");
  }
  return env;
}

ORVALIS_BENCH(CallByName) {
  JNIEnv* env = StartJvm();
  Runtime runtime;
  const auto folder = std::filesystem::temp_directory_path() / ("orvalis-" + Guid::New().ToString());
  const ScopeExit cleanUp([&] { std::filesystem::remove_all(folder); });
  sandbox::Device::Install(folder, [](auto...) {});
  JavaVM* vm = nullptr;
  env->GetJavaVM(&vm);
  // The tests' player, which has no activity here; a call needs none.
  android::JniHost::Install(vm, "com.orvalis.test.GamePlayer");

  // An overloaded method, found by the kinds of its arguments: indexOf(String), not indexOf(int).
  const native::Object builder = native::Class::Require("java.lang.StringBuilder").New("abcdefgh");
  const Loop byName = [&](std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) DoNotOptimize(builder.Call<std::int32_t>("indexOf", "e"));
  };

  const jobject raw = android::jni::ToJobject(builder.Raw());
  const jclass type = env->GetObjectClass(raw);
  const jmethodID indexOf = env->GetMethodID(type, "indexOf", "(Ljava/lang/String;)I");
  const Loop bare = [&](std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
      const jstring text = env->NewStringUTF("e");
      DoNotOptimize(env->CallIntMethod(raw, indexOf, text));
      if (env->ExceptionCheck()) env->ExceptionClear();
      env->DeleteLocalRef(text);
    }
  };
  Report("A call by name of a cached method on the Java VM, over the bare JNI call", Ratio(byName, bare), 2, "x");

  // An object argument, which must be checked against the overloads that may take it, since JNI itself never checks
  // the type of an argument: contentEquals(StringBuffer), which is tried first and does not take it, and then
  // contentEquals(CharSequence). The same object each time, as a game passes its activity, keeps the last choice.
  const native::Object text = native::Class::Require("java.lang.String").New("abcdefgh");
  const Loop withObject = [&](std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) DoNotOptimize(text.Call<bool>("contentEquals", builder));
  };
  const jobject rawText = android::jni::ToJobject(text.Raw());
  const jclass stringClass = env->GetObjectClass(rawText);
  const jmethodID contentEquals = env->GetMethodID(stringClass, "contentEquals", "(Ljava/lang/CharSequence;)Z");
  const Loop bareWithObject = [&](std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
      DoNotOptimize(env->CallBooleanMethod(rawText, contentEquals, raw));
      if (env->ExceptionCheck()) env->ExceptionClear();
    }
  };
  Report("A call by name with an object argument, over the bare JNI call", Ratio(withObject, bareWithObject), 2, "x");
  env->DeleteLocalRef(stringClass);
  env->DeleteLocalRef(type);
}

}  // namespace
}  // namespace Orvalis::bench
