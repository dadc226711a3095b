#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "android/host.h"
#include "tests/support/test_hub.h"

namespace Orvalis::test {

/// The process's one Java VM, which can be started only once: it starts at the first use, on the calling thread, with
/// the shipped class and the Java doubles on its class path and its JNI checks on.
JavaVM* Jvm();

/// The environment of the calling thread, which must be attached. Throws on a Java exception, after clearing it.
JNIEnv* Env();
void ThrowPending(JNIEnv* env);

/// What the VM printed itself, such as the warnings of its JNI checks, since the last call.
std::string TakeJvmOutput();

/// The JNI references that hold an object now, as the VM itself finds them when it walks the heap's roots: the calling
/// thread's local ones, in every frame that it pushed, and the global ones of the whole VM.
int LocalReferences();
int GlobalReferences();

/// The engine's player class among the doubles.
inline constexpr const char* kPlayerClass = "com.orvalis.test.GamePlayer";

namespace detail {
struct JvmSlot {
  std::shared_ptr<std::shared_ptr<android::JniHost>> Host = std::make_shared<std::shared_ptr<android::JniHost>>();
};
}  // namespace detail

/// A `TestHub` on the Java VM: each boot gives the player a new activity and installs a `JniHost`. A test that ends
/// leaves nothing of its own in the VM.
class JvmHub : private detail::JvmSlot, public TestHub {
 public:
  explicit JvmHub(HubOptions options = {});
  ~JvmHub();

  android::JniHost& Host() { return **detail::JvmSlot::Host; }

  /// A static method of the doubles that takes and gives no object, called by plain JNI.
  static int StaticInt(const char* className, const char* method);
  static std::string StaticText(const char* className, const char* method);

 private:
  static HubOptions OnJvm(HubOptions options, const std::shared_ptr<std::shared_ptr<android::JniHost>>& host);
};

}  // namespace Orvalis::test
