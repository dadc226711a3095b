/*
 * Handles a thread's attachment to the VM, frames of local references and the conversion of text
 * between UTF-8 and Java's UTF-16. Attachment comes in two forms, a scoped one that undoes itself
 * and an explicit pair that remembers in a thread-local flag what it did. Both leave alone a
 * thread that was attached before.
 */
#include "android/jni/env.h"

#include <fmt/core.h>

#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/native/value.h"

namespace Orvalis::android::jni {
namespace {

constexpr jint kVersion = JNI_VERSION_1_6;

// Which threads this component attached, so that it never detaches one that Java or the game attached.
thread_local bool attachedHere = false;

jint AttachCurrent(JavaVM* vm, JNIEnv** env) {
  JavaVMAttachArgs args{kVersion, const_cast<char*>("Orvalis native"), nullptr};
#ifdef __ANDROID__
  // Android's jni.h declares this parameter as `JNIEnv**`, the desktop JDK's as `void**`.
  return vm->AttachCurrentThread(env, &args);
#else
  return vm->AttachCurrentThread(reinterpret_cast<void**>(env), &args);
#endif
}

}  // namespace

JNIEnv* TryEnv(JavaVM* vm) {
  void* env = nullptr;
  return vm->GetEnv(&env, kVersion) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

JNIEnv* Env(JavaVM* vm, std::string_view use) {
  if (JNIEnv* env = TryEnv(vm)) return env;
  throw native::Failure(fmt::format("A thread that is not attached to the Java VM asked for {}.", use));
}

TemporaryAttach::TemporaryAttach(JavaVM* vm) : vm_(vm), env_(TryEnv(vm)) {
  // `attached_` stays false here, so the destructor does not detach a thread that Java still uses.
  if (env_) return;
  attached_ = AttachCurrent(vm, &env_) == JNI_OK;
  if (!attached_) env_ = nullptr;
}

TemporaryAttach::~TemporaryAttach() {
  if (attached_) vm_->DetachCurrentThread();
}

bool Attach(JavaVM* vm) {
  if (TryEnv(vm)) return false;
  JNIEnv* env = nullptr;
  if (AttachCurrent(vm, &env) != JNI_OK) throw native::Failure("The Java VM refused to attach the thread.");
  // Set only after the VM agreed, so that a failed attempt is not followed by a detach.
  attachedHere = true;
  return true;
}

void Detach(JavaVM* vm) noexcept {
  if (!attachedHere) return;
  attachedHere = false;
  vm->DetachCurrentThread();
}

LocalFrame::LocalFrame(JNIEnv* env, int capacity) : env_(env), open_(env->PushLocalFrame(capacity) == JNI_OK) {
  if (!open_) {
    // A failed push leaves an OutOfMemoryError pending, which would spoil the caller's next JNI
    // call.
    env->ExceptionClear();
    throw native::Failure("The Java VM has no room for the call's local references.");
  }
}

LocalFrame::~LocalFrame() {
  if (open_) env_->PopLocalFrame(nullptr);
}

jobject LocalFrame::Pop(jobject result) {
  // Cleared first, so that the destructor does not pop the caller's frame as well.
  open_ = false;
  return env_->PopLocalFrame(result);
}

std::string ToText(JNIEnv* env, jstring text) {
  std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
  env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
  return text::FromUtf16(units);
}

std::string ModifiedUtf8(std::string_view text) {
  std::string encoded;
  // NUL becomes C0 80, so the result has no zero byte before its end. U+1F600 is the units D83D
  // DE00 and becomes ED A0 BD ED B8 80, six bytes where plain UTF-8 has four.
  for (const char16_t unit : text::ToUtf16(text)) {
    if (unit != 0 && unit < 0x80) {
      encoded += static_cast<char>(unit);
    } else if (unit < 0x800) {
      encoded += static_cast<char>(0xC0 | unit >> 6);
      encoded += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      encoded += static_cast<char>(0xE0 | unit >> 12);
      encoded += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
      encoded += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return encoded;
}

jstring NewText(JNIEnv* env, std::string_view text) {
  const std::u16string units = text::ToUtf16(text);
  // The length goes along, so a NUL inside the text does not cut it short.
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

}  // namespace Orvalis::android::jni
