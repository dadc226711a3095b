#include "android/jni/natives.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "android/host.h"
#include "android/jni/env.h"
#include "android/jni/java.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::android::jni {
namespace {

// Process-wide, as the VM's table of native methods is: the one host that they reach, and the calls in flight.
struct Gate {
  std::mutex Mutex;
  std::condition_variable Idle;
  JniHost* Host = nullptr;
  int InFlight = 0;
  std::atomic<jlong> LastProxyId = 0;
};

Gate& TheGate() {
  static Gate gate;
  return gate;
}

/// Lets one call of Java's through to the host, if there is one.
class Pass {
 public:
  Pass() {
    Gate& gate = TheGate();
    const std::scoped_lock lock(gate.Mutex);
    host_ = gate.Host;
    if (host_) ++gate.InFlight;
  }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;
  ~Pass() {
    if (!host_) return;
    Gate& gate = TheGate();
    const std::scoped_lock lock(gate.Mutex);
    if (--gate.InFlight == 0) gate.Idle.notify_all();
  }

  JniHost* Host() const { return host_; }

 private:
  JniHost* host_;
};

void JNICALL SendMessage(JNIEnv* env, jclass, jstring path, jstring method, jstring text) {
  const Pass pass;
  if (!pass.Host()) return;
  try {
    if (!path || !method) throw native::Failure("A message from Java has no path or no method.");
    native::DeliverMessage(ToText(env, path), ToText(env, method), text ? ToText(env, text) : std::string());
  } catch (...) {
    console::Exception(std::current_exception());
  }
}

jobject JNICALL Answer(JNIEnv* env, jclass, jlong id, jstring method, jobjectArray args, jobjectArray parameterTypes,
                       jclass returnType) {
  const Pass pass;
  if (!pass.Host()) return nullptr;
  try {
    return pass.Host()->Answer(env, id, method, args, parameterTypes, returnType);
  } catch (...) {
    console::Exception(std::current_exception());
    return nullptr;
  }
}

}  // namespace

void RegisterNatives(JNIEnv* env, const Java& java) {
  const JNINativeMethod messages[] = {{const_cast<char*>("sendMessage"),
                                       const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                                       reinterpret_cast<void*>(&SendMessage)}};
  const JNINativeMethod proxies[] = {
      {const_cast<char*>("answer"),
       const_cast<char*>(
           "(JLjava/lang/String;[Ljava/lang/Object;[Ljava/lang/Class;Ljava/lang/Class;)Ljava/lang/Object;"),
       reinterpret_cast<void*>(&Answer)}};
  env->RegisterNatives(java.Native, messages, 1);
  java.Check(env);
  env->RegisterNatives(java.Handler, proxies, 1);
  java.Check(env);
}

void Open(JniHost* host) {
  Gate& gate = TheGate();
  const std::scoped_lock lock(gate.Mutex);
  gate.Host = host;
}

void Close(JniHost* host) {
  Gate& gate = TheGate();
  std::unique_lock lock(gate.Mutex);
  if (gate.Host != host) return;
  gate.Host = nullptr;
  gate.Idle.wait(lock, [&] { return gate.InFlight == 0; });
}

jlong NewProxyId() { return ++TheGate().LastProxyId; }

}  // namespace Orvalis::android::jni
