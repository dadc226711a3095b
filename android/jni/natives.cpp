#include "android/jni/natives.h"

#include <fmt/core.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "android/host.h"
#include "android/jni/env.h"
#include "android/jni/java.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::android::jni {
namespace {

using namespace std::chrono_literals;

// How long the end waits for Java's calls under way.
constexpr auto kPatience = 2s;

// Process-wide, as the VM's table of native methods is: the one host that they reach, and the calls in flight.
struct Gate {
  std::mutex Mutex;
  std::condition_variable Done;
  JniHost* Open = nullptr;
  std::weak_ptr<JniHost> Host;
  int InFlight = 0;
  std::atomic<jlong> LastProxyId = 0;
};

Gate& TheGate() {
  static Gate gate;
  return gate;
}

// How many of the calls in flight are this thread's, which the end must not wait for.
thread_local int callsHere = 0;

/// Lets one call of Java's through to the host, if there is one, and keeps the host alive until the call returns.
class Pass {
 public:
  Pass() {
    Gate& gate = TheGate();
    const std::scoped_lock lock(gate.Mutex);
    host_ = gate.Host.lock();
    if (!host_) return;
    ++gate.InFlight;
    ++callsHere;
  }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;
  ~Pass() {
    if (!host_) return;
    --callsHere;
    {
      Gate& gate = TheGate();
      const std::scoped_lock lock(gate.Mutex);
      --gate.InFlight;
    }
    TheGate().Done.notify_all();
    // Outside the gate's lock, since the last reference ends the host, which closes the gate.
    host_.reset();
  }

  JniHost* Host() const { return host_.get(); }

 private:
  std::shared_ptr<JniHost> host_;
};

// Nothing may leave a native method but a Java exception, and the console may throw too.
void Report(const std::exception_ptr& error) noexcept {
  try {
    console::Exception(error);
  } catch (...) {  // NOLINT(bugprone-empty-catch): there is nowhere left to say it.
  }
}

void JNICALL SendMessage(JNIEnv* env, jclass, jstring path, jstring method, jstring text) {
  const Pass pass;
  if (!pass.Host()) return;
  try {
    if (!path || !method) throw native::Failure("A message from Java has no path or no method.");
    native::DeliverMessage(ToText(env, path), ToText(env, method), text ? ToText(env, text) : std::string());
  } catch (...) {
    Report(std::current_exception());
  }
}

jobject JNICALL Answer(JNIEnv* env, jclass, jlong id, jstring method, jobjectArray args, jobjectArray parameterTypes,
                       jclass returnType) {
  const Pass pass;
  if (!pass.Host()) return nullptr;
  try {
    return pass.Host()->Answer(env, id, method, args, parameterTypes, returnType);
  } catch (...) {
    Report(std::current_exception());
    return nullptr;
  }
}

}  // namespace

void RegisterNatives(JNIEnv* env, const Java& java) {
  const JNINativeMethod messages[] = {{const_cast<char*>("send"),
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

void Open(const std::shared_ptr<JniHost>& host) {
  Gate& gate = TheGate();
  const std::scoped_lock lock(gate.Mutex);
  gate.Open = host.get();
  gate.Host = host;
}

void Close(JniHost* host) {
  Gate& gate = TheGate();
  std::unique_lock lock(gate.Mutex);
  if (gate.Open != host) return;
  gate.Open = nullptr;
  gate.Host.reset();
  const int own = callsHere;
  if (gate.Done.wait_for(lock, kPatience, [&] { return gate.InFlight <= own; })) return;
  const int left = gate.InFlight - own;
  lock.unlock();
  console::Error(
      fmt::format("The native layer ended without waiting any longer for {} of Java's calls, which were "
                  "still under way after {} s.",
                  left, kPatience.count()));
}

jlong NewProxyId() { return ++TheGate().LastProxyId; }

}  // namespace Orvalis::android::jni
