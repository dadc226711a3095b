#pragma once

#include <jni.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "orvalis/platform/native/host.h"

namespace Orvalis::android {

namespace jni {
struct Java;
class Members;
}  // namespace jni

/// A Java exception that a call raised. It has been cleared, so the VM carries on.
struct JavaFailure : native::Failure {
  JavaFailure(std::string className, std::string javaMessage);

  /// Such as "java.lang.IllegalStateException".
  std::string ClassName;
  /// Empty when the exception has none.
  std::string JavaMessage;
};

/// The native layer of an Android game, over JNI: classes by name through the activity's class loader, methods
/// matched to the kinds of the arguments among a class's public, inherited and overloaded ones, and proxies that answer
/// on the Java threads that call them. Every result is a global reference; no call leaves a local one behind.
///
/// A text passes for a `String` or any type that a `String` is, a bool only for a `boolean`, an integer for an `int`
/// or, widened as Java widens it, a `long`, `float` or `double`, an object for its class or any that it extends or
/// implements, null for any reference, and an array for an array of such elements (a list of integers is an `int[]`,
/// and an empty list is an array of any type). Nothing is boxed: an integer never passes for an `Integer` or an
/// `Object`. Of the overloads that take the arguments the most specific is called, as in Java, and a call that two
/// take alike fails. Results come back as their kinds: `byte`, `short` and `char` as integers, a `String` as text,
/// `boolean[]`, `int[]` and arrays of references as arrays; anything else, boxed numbers and other arrays too, is an
/// object. A `long`, `float` or `double` result fails.
///
///     // In the game's library, on the main thread, right after device::Install:
///     android::JniHost::Install(vm, "com.example.game.PlayerActivity");
///     // Or, where the main thread is one that native code attached, with the class found in JNI_OnLoad:
///     android::JniHost::Install(vm, player);
///
/// The class com.orvalis.android.OrvalisNative (orvalis-android.jar) must be in the app: `sendMessage` reaches the
/// scene, as `native::DeliverMessage` does. Java may call it before the host starts, which drops the message.
class JniHost final : public native::Host {
 public:
  /// Makes one and gives it to the runtime. Call it on the main thread, which must be a Java thread: the player class
  /// is found by name as its code finds classes, and on a thread that native code attached a phone's VM sees only the
  /// system's classes. `playerClass` is the engine's player class, whose static field "currentActivity" holds the
  /// activity. Throws `native::Failure` if the player class, its class loader, that field or the shipped class cannot
  /// be found.
  ///
  /// When the runtime begins to end, Java's calls no longer reach the library: the end waits up to two seconds for
  /// those under way on other threads, and then drops the proxies' handlers with what they hold.
  static std::shared_ptr<JniHost> Install(JavaVM* vm, std::string playerClass);
  /// The same, with the player class itself, for a main thread that native code attached: a global reference, or a
  /// local one of the calling thread, found where the app's classes can be seen (in JNI_OnLoad, or on a Java thread).
  /// The host keeps a reference of its own.
  static std::shared_ptr<JniHost> Install(JavaVM* vm, jclass playerClass);

  /// Only for `Install`, which also gives it to the runtime.
  JniHost(JavaVM* vm, std::string playerClass);
  JniHost(JavaVM* vm, jclass playerClass);
  ~JniHost() override;

  /// The global references that results hold now.
  int LiveReferences() const { return liveReferences_.load(); }

  native::Object CurrentActivity() override;
  native::Object FindClass(std::string_view name) override;
  native::Object ClassOf(native::Ref object) override;
  native::Object Construct(native::Ref nativeClass, std::span<const native::Value> args) override;
  native::Object MakeProxy(std::string_view interfaceName, ProxyHandler handler) override;
  native::Value Call(native::Ref target, std::string_view method, std::span<const native::Value> args) override;
  native::Value GetField(native::Ref target, std::string_view field) override;
  void SetField(native::Ref target, std::string_view field, const native::Value& value) override;
  void Release(native::Ref ref) noexcept override;
  bool AttachThread() override;
  void DetachThread() noexcept override;

  /// For the registered natives: a proxy's call, on the Java thread that makes it. Null for a proxy that is gone. Any
  /// Java code can call it, so a call without its method or types, with another number of arguments than the types, or
  /// with an argument that is not of its type is thrown into Java as an IllegalArgumentException that names the
  /// argument. An answer that the method's type cannot take is thrown into Java as a ClassCastException that says so;
  /// an answer that is missing, for a primitive, is its zero. Any other failure of the host's, such as an answer that
  /// the Java heap has no room for, is thrown into Java too: an exception that Java raised as one of its class and
  /// message, so that an OutOfMemoryError stays one, and the host's own as an IllegalStateException.
  jobject Answer(JNIEnv* env, jlong id, jstring method, jobjectArray args, jobjectArray parameterTypes,
                 jclass returnType);

 private:
  friend class jni::Members;

  static std::shared_ptr<JniHost> Begin(std::shared_ptr<JniHost> host);
  jobject Answering(JNIEnv* env, jlong id, jstring method, jobjectArray args, jobjectArray parameterTypes,
                    jclass returnType);
  void Start(JNIEnv* env, jclass player);
  JNIEnv* Env(std::string_view use) const;
  jobject ClassLoader(JNIEnv* env);
  native::Object Keep(JNIEnv* env, jobject local);
  void ForgetCollectedProxies(JNIEnv* env);
  void DropProxies();

  JavaVM* const vm_;
  const std::string playerClass_;
  std::unique_ptr<jni::Java> java_;
  std::unique_ptr<jni::Members> members_;
  jclass player_ = nullptr;
  std::atomic<int> liveReferences_ = 0;
  // Counts every reference that any host releases, after which its value may come back for another object. The VM's
  // values are the process's: one that an ended host lets go may come back for an object of the next.
  static std::atomic<std::uint64_t>& Releases();
  std::optional<std::stop_callback<std::function<void()>>> closing_;

  std::mutex mutex_;  // Guards what follows.
  jobject loader_ = nullptr;
  std::map<jlong, std::shared_ptr<const ProxyHandler>> proxies_;
  bool ended_ = false;
};

}  // namespace Orvalis::android
