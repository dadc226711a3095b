#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "orvalis/platform/native/object.h"

namespace Orvalis::android::jni {

/// A reference of the library's is the global reference itself.
inline jobject ToJobject(native::Ref ref) {
  return reinterpret_cast<jobject>(ref);  // NOLINT(performance-no-int-to-ptr): the integer was this pointer.
}

/// The calling thread's environment. Throws `native::Failure`, naming `use`, on a thread that the VM does not know.
JNIEnv* Env(JavaVM* vm, std::string_view use);

/// Null on a thread that the VM does not know.
JNIEnv* TryEnv(JavaVM* vm);

/// Attaches the calling thread for as long as it lives, unless it is attached already. Never throws.
class TemporaryAttach {
 public:
  explicit TemporaryAttach(JavaVM* vm);
  TemporaryAttach(const TemporaryAttach&) = delete;
  TemporaryAttach& operator=(const TemporaryAttach&) = delete;
  ~TemporaryAttach();

  /// Null if the thread could not be attached.
  JNIEnv* Get() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

/// Attaches the calling thread. False if it was attached already; throws `native::Failure` if the VM refuses.
bool Attach(JavaVM* vm);
void Detach(JavaVM* vm) noexcept;

/// Frees every local reference made while it lives, so that no call leaves one behind in its caller's frame.
class LocalFrame {
 public:
  LocalFrame(JNIEnv* env, int capacity);
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  ~LocalFrame();

  /// Ends the frame early and gives `result` a local reference in the caller's frame.
  jobject Pop(jobject result);

 private:
  JNIEnv* env_;
  bool open_;
};

/// Text as the library holds it: UTF-8, while Java's own "modified UTF-8" differs for NUL and outside the BMP.
std::string ToText(JNIEnv* env, jstring text);

/// `text` as JNI takes names, signatures and messages: each UTF-16 unit on its own, a letter beyond the basic plane as
/// its two surrogates, and NUL as two bytes.
std::string ModifiedUtf8(std::string_view text);
/// Null, with an OutOfMemoryError pending, where the Java heap has no room for it.
jstring NewText(JNIEnv* env, std::string_view text);

}  // namespace Orvalis::android::jni
