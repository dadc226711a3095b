// The native library of an Android game, which the app's Java code loads and starts: it takes the VM of the app's
// process and installs the host on it. It links no libjvm, as on a phone, where the process has the VM already.
#include <jni.h>

#include <exception>

#include "android/host.h"
#include "orvalis/base/async/runtime.h"

extern "C" JNIEXPORT void JNICALL Java_com_example_game_Game_start(JNIEnv* env, jclass) {
  JavaVM* vm = nullptr;
  if (env->GetJavaVM(&vm) != JNI_OK) return;
  try {
    static Orvalis::Runtime runtime;
    static const auto host = Orvalis::android::JniHost::Install(vm, "com.example.game.PlayerActivity");
  } catch (const std::exception& failure) {
    env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), failure.what());
  }
}
