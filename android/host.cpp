/*
 * Connects the library's native calls to a Java VM. Calls coming down from the library check their
 * target, take the calling thread's environment and hand the work to `Members`, and objects go
 * back as counted global references through `Keep`, which `Release` undoes. Calls coming up from
 * Java enter at `Answer`, which finds a proxy's handler by its id, checks the arguments, runs the
 * handler and converts what it returns. The loader, the handlers and the ended flag share one
 * mutex, which is not held while a proxy's handler runs. Construction must succeed before `Begin`
 * registers the host, and ending closes Java's way in before the handlers go.
 */
#include "android/host.h"

#include <fmt/core.h>

#include <array>

#include "android/jni/env.h"
#include "android/jni/java.h"
#include "android/jni/members.h"
#include "android/jni/natives.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::android {
namespace {

using jni::LocalFrame;
using native::Object;
using native::Ref;
using native::Value;

jobject Raw(Ref ref) { return jni::ToJobject(ref); }

/// The object or class that a call is made on, which a host's caller may have left empty.
jobject Target(Ref ref, std::string_view use) {
  // Checked before any JNI call, since a null target handed to JNI is undefined behaviour and can
  // abort the process.
  if (ref == Ref::Null) throw native::Failure(fmt::format("There is no object or class for {}.", use));
  return Raw(ref);
}

// Room for what a call makes on its way: its texts, arrays and their elements, and the result.
int FrameFor(std::span<const Value> args) { return 16 + 4 * static_cast<int>(args.size()); }

// FindClass sees the app's classes on a thread that Java started; the context class loader is the way on one that
// native code attached.
jclass FindPlayer(JNIEnv* env, const std::string& name) {
  // FindClass wants slashes, so "com.example.game.PlayerActivity" is looked up as
  // "com/example/game/PlayerActivity". A null result comes with an exception pending, which has to
  // be cleared before the next JNI call.
  if (const jclass found = env->FindClass(jni::ModifiedUtf8(text::Replace(name, ".", "/")).c_str())) return found;
  env->ExceptionClear();
  const jclass thread = env->FindClass("java/lang/Thread");
  const jobject current =
      env->CallStaticObjectMethod(thread, env->GetStaticMethodID(thread, "currentThread", "()Ljava/lang/Thread;"));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return nullptr;
  }
  const jobject loader =
      env->CallObjectMethod(current, env->GetMethodID(thread, "getContextClassLoader", "()Ljava/lang/ClassLoader;"));
  if (env->ExceptionCheck()) env->ExceptionClear();
  // A thread may have no context class loader. Null then goes back to the constructor, which
  // throws with the name of the class.
  if (!loader) return nullptr;
  const jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  const jstring text = jni::NewText(env, name);
  if (!text) {
    env->ExceptionClear();
    return nullptr;
  }
  // loadClass takes the name with its dots, unlike FindClass, so the name goes in as it was given.
  const auto found = static_cast<jclass>(env->CallObjectMethod(
      loader, env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;"), text));
  if (!env->ExceptionCheck()) return found;
  env->ExceptionClear();
  return nullptr;
}

// The name of a player class that the game handed in, for messages.
std::string NameOf(JavaVM* vm, jclass player) {
  // This runs in the constructor's initialiser list, ahead of its body, so a null class is turned
  // away here before JNI sees it.
  if (!player) throw native::Failure("There is no player class.");
  JNIEnv* env = jni::Env(vm, "the start of the native layer");
  const LocalFrame frame(env, 4);
  const jclass classClass = env->FindClass("java/lang/Class");
  const auto name = static_cast<jstring>(
      env->CallObjectMethod(player, env->GetMethodID(classClass, "getName", "()Ljava/lang/String;")));
  if (env->ExceptionCheck() || !name) {
    env->ExceptionClear();
    throw native::Failure("The player class has no name.");
  }
  return jni::ToText(env, name);
}

}  // namespace

// The base is built before the members, so both strings are still whole when the message is
// formatted, and only then are they moved from. "java.lang.IllegalStateException" with "closed"
// reads "java.lang.IllegalStateException: closed"; without a message the class name stands alone.
JavaFailure::JavaFailure(std::string className, std::string javaMessage)
    : native::Failure(javaMessage.empty() ? className : fmt::format("{}: {}", className, javaMessage)),
      ClassName(std::move(className)),
      JavaMessage(std::move(javaMessage)) {}

std::shared_ptr<JniHost> JniHost::Install(JavaVM* vm, std::string playerClass) {
  return Begin(std::make_shared<JniHost>(vm, std::move(playerClass)));
}

std::shared_ptr<JniHost> JniHost::Install(JavaVM* vm, jclass playerClass) {
  return Begin(std::make_shared<JniHost>(vm, playerClass));
}

// The host arrives fully constructed, so one whose start failed has thrown already and is never
// registered.
std::shared_ptr<JniHost> JniHost::Begin(std::shared_ptr<JniHost> host) {
  native::Install(host);
  jni::Open(host);
  // Java's threads must be done with the library before the runtime takes it apart, and the proxies' handlers must let
  // go of what they hold while this can still release it.
  host->closing_.emplace(Runtime::Current().Ending(), [raw = host.get()] {
    jni::Close(raw);
    raw->DropProxies();
  });
  return host;
}

JniHost::JniHost(JavaVM* vm, std::string playerClass) : vm_(vm), playerClass_(std::move(playerClass)) {
  JNIEnv* env = Env("the start of the native layer");
  const LocalFrame frame(env, 16);
  jni::RequireClassName(playerClass_);
  const jclass player = FindPlayer(env, playerClass_);
  if (!player) throw native::Failure(fmt::format("There is no player class {}.", playerClass_));
  Start(env, player);
}

// The name is read from the class itself and serves only for messages here, as there is nothing to
// look up.
JniHost::JniHost(JavaVM* vm, jclass playerClass) : vm_(vm), playerClass_(NameOf(vm, playerClass)) {
  JNIEnv* env = Env("the start of the native layer");
  const LocalFrame frame(env, 16);
  Start(env, playerClass);
}

// Shared by both constructors. It takes the loader that defined the player class, so that the
// shipped classes are looked for where the app's own are. Classes of the boot loader report null
// and are refused.
void JniHost::Start(JNIEnv* env, jclass player) {
  const jclass classClass = env->FindClass("java/lang/Class");
  const jobject loader =
      env->CallObjectMethod(player, env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;"));
  if (env->ExceptionCheck() || !loader) {
    env->ExceptionClear();
    throw native::Failure(fmt::format("The player class {} has no class loader.", playerClass_));
  }
  try {
    java_ = std::make_unique<jni::Java>(env, loader);
    // `Members` is built on the classes that `Java` has found, so `java_` comes first here and is
    // freed last.
    members_ = std::make_unique<jni::Members>(*this, *java_);
    members_->RequireStatic(env, player, "currentActivity");  // A player class without it is the wrong one.
    jni::RegisterNatives(env, *java_);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the global references made so far are
    // given back here. Either pointer may still be null, depending on which step failed.
    if (members_) members_->Free(env);
    if (java_) java_->Free(env);
    throw;
  }
  // Made last, after everything that can throw, so the clean-up above has no need to know of it.
  // The caller's reference may be a local one that ends with its frame.
  player_ = static_cast<jclass>(env->NewGlobalRef(player));
}

JniHost::~JniHost() {
  // The order matters. Java's way in is closed first, then the callback is taken away; its
  // destructor waits if the callback is running on another thread. Only after that are the
  // handlers and references released.
  jni::Close(this);
  closing_.reset();
  // The last owner may let go on a thread that the VM does not know, and deleting global
  // references needs an environment, so the thread is attached for the length of the destructor.
  const jni::TemporaryAttach attached(vm_);
  DropProxies();
  JNIEnv* env = attached.Get();
  if (!env) return;
  if (loader_) env->DeleteGlobalRef(loader_);
  if (player_) env->DeleteGlobalRef(player_);
  if (members_) members_->Free(env);
  if (java_) java_->Free(env);
}

JNIEnv* JniHost::Env(std::string_view use) const { return jni::Env(vm_, use); }

// Turns a local reference into an owned global one and counts it; `Release` takes the count down
// again. A null local becomes an empty object and is not counted. The local itself is left to the
// caller's frame.
Object JniHost::Keep(JNIEnv* env, jobject local) {
  if (!local) return {};
  const jobject global = env->NewGlobalRef(local);
  if (!global) {
    env->ExceptionClear();
    throw native::Failure("The Java VM has no room for another global reference.");
  }
  ++liveReferences_;
  return Adopt(static_cast<Ref>(reinterpret_cast<std::uintptr_t>(global)));
}

// What the library calls.

Object JniHost::CurrentActivity() {
  JNIEnv* env = Env("the current activity");
  const LocalFrame frame(env, 16);
  return members_->Get(env, player_, "currentActivity").As<Object>();
}

// Gives the activity's loader, cached as a global reference after the first success, or else the
// player's as a local one in the caller's frame. Callers therefore need a frame open and must not
// delete what they get. The fallback is not cached, so a later call tries the activity again.
jobject JniHost::ClassLoader(JNIEnv* env) {
  {
    const std::scoped_lock lock(mutex_);
    if (loader_) return loader_;
  }
  // Java is called with the mutex free, because it may run code that comes back into this host and
  // `std::mutex` cannot be locked twice by one thread.
  if (const Object activity = CurrentActivity()) {
    const Object loader = members_->Call(env, Raw(activity.Raw()), "getClassLoader", {}).As<Object>();
    const std::scoped_lock lock(mutex_);
    // Looked at again under the lock: two threads can both get this far, and the second must use
    // the first one's reference instead of overwriting and leaking it.
    if (!loader_ && loader) loader_ = env->NewGlobalRef(Raw(loader.Raw()));
    if (loader_) return loader_;
  }
  // Before there is an activity: the player's, which on a phone is the app's loader too.
  const jobject own = jni::Checked(env, *java_, env->CallObjectMethod(player_, java_->ClassGetClassLoader));
  java_->Check(env);
  return own;
}

Object JniHost::FindClass(std::string_view name) {
  JNIEnv* env = Env(name);
  const LocalFrame frame(env, 16);
  // The class that comes back is a local reference, so `Keep` has to run before the frame closes.
  // A class that is not found is null and gives an empty object.
  return Keep(env, jni::LoadClass(env, *java_, ClassLoader(env), name));
}

Object JniHost::ClassOf(Ref object) {
  const jobject target = Target(object, "a class look-up");
  JNIEnv* env = Env("a class look-up");
  const LocalFrame frame(env, 4);
  return Keep(env, env->GetObjectClass(target));
}

Object JniHost::Construct(Ref nativeClass, std::span<const Value> args) {
  const jobject type = Target(nativeClass, "a construction");
  JNIEnv* env = Env("a construction");
  const LocalFrame frame(env, FrameFor(args));
  return Keep(env, members_->Construct(env, type, args));
}

Value JniHost::Call(Ref target, std::string_view method, std::span<const Value> args) {
  const jobject object = Target(target, method);
  return members_->Call(Env(method), object, method, args);
}

Value JniHost::GetField(Ref target, std::string_view field) {
  const jobject object = Target(target, field);
  JNIEnv* env = Env(field);
  const LocalFrame frame(env, 16);
  return members_->Get(env, object, field);
}

void JniHost::SetField(Ref target, std::string_view field, const Value& value) {
  const jobject object = Target(target, field);
  JNIEnv* env = Env(field);
  // One value, so the frame has room for 16 + 4 = 20 references.
  const LocalFrame frame(env, FrameFor(std::span(&value, 1)));
  members_->Set(env, object, field, value);
}

std::atomic<std::uint64_t>& JniHost::Releases() {
  static std::atomic<std::uint64_t> releases = 0;
  return releases;
}

void JniHost::Release(Ref ref) noexcept {
  // Objects can be let go on any thread, including one that the VM has never seen. A thread
  // attached already is left attached; another is attached for this one release.
  const jni::TemporaryAttach attached(vm_);
  if (JNIEnv* env = attached.Get()) {
    ++Releases();  // Before the reference is gone, so that no thread takes a later one with its value for this one.
    env->DeleteGlobalRef(Raw(ref));
    // Counted down only when the reference is really deleted, so one that could not be released
    // still shows in `LiveReferences`.
    --liveReferences_;
    return;
  }
  try {
    console::Error("A native object's Java object is kept for good: its thread could not be attached to release it.");
  } catch (...) {  // NOLINT(bugprone-empty-catch): a release never throws.
  }
}

bool JniHost::AttachThread() { return jni::Attach(vm_); }
void JniHost::DetachThread() noexcept { jni::Detach(vm_); }

// Proxies.

Object JniHost::MakeProxy(std::string_view interfaceName, ProxyHandler handler) {
  JNIEnv* env = Env(interfaceName);
  const LocalFrame frame(env, 16);
  ForgetCollectedProxies(env);
  const jobject loader = ClassLoader(env);
  const jclass interface = jni::LoadClass(env, *java_, loader, interfaceName);
  if (!interface) throw native::Failure(fmt::format("There is no interface {}.", interfaceName));

  const jlong id = jni::NewProxyId();
  {
    const std::scoped_lock lock(mutex_);
    // Tested under the same lock that `DropProxies` sets it under, so no handler can slip into the
    // map after the map has been emptied.
    if (ended_) throw native::Failure(fmt::format("The native layer has ended, so no proxy of {}.", interfaceName));
    // Stored before the Java object exists, so that a call made as soon as the proxy is there
    // finds its handler.
    proxies_.emplace(id, std::make_shared<const ProxyHandler>(std::move(handler)));
  }
  try {
    const jobject answering = jni::Checked(env, *java_, env->NewObject(java_->Handler, java_->NewHandler, id));
    java_->Check(env);
    const jobjectArray interfaces = jni::Checked(env, *java_, env->NewObjectArray(1, java_->Class, interface));
    const jobject proxy = jni::Checked(
        env, *java_, env->CallStaticObjectMethod(java_->Proxy, java_->NewProxyInstance, loader, interfaces, answering));
    java_->Check(env);
    return Keep(env, proxy);
  } catch (...) {
    const std::scoped_lock lock(mutex_);
    // No proxy came of it, so the handler must not stay in the map under a number that nobody will
    // use.
    proxies_.erase(id);
    throw;
  }
}

// The handlers of proxies that Java no longer holds, which go with the next proxy that is made.
void JniHost::ForgetCollectedProxies(JNIEnv* env) {
  const auto ids = static_cast<jlongArray>(
      jni::Checked(env, *java_, env->CallStaticObjectMethod(java_->Handler, java_->HandlersCollected)));
  // The ids are copied out of the Java array in one go, which leaves nothing to release but the
  // array's own reference. With no ids the vector is empty and the loop does nothing.
  std::vector<jlong> collected(static_cast<std::size_t>(env->GetArrayLength(ids)));
  env->GetLongArrayRegion(ids, 0, static_cast<jsize>(collected.size()), collected.data());
  env->DeleteLocalRef(ids);
  // Declared before the lock and so destroyed after it: the handlers' destructors, which may run
  // code of the library's users, run with the mutex free.
  std::vector<std::shared_ptr<const ProxyHandler>> gone;
  const std::scoped_lock lock(mutex_);
  for (const jlong id : collected) {
    // An id may be gone from the map already, since `DropProxies` empties it whatever Java still
    // holds.
    if (const auto found = proxies_.find(id); found != proxies_.end()) {
      gone.push_back(std::move(found->second));
      proxies_.erase(found);
    }
  }
}

void JniHost::DropProxies() {
  std::map<jlong, std::shared_ptr<const ProxyHandler>> proxies;
  {
    const std::scoped_lock lock(mutex_);
    ended_ = true;
    // Swapping leaves the map empty at once. A call that already took its handler in `Answering`
    // has a share of its own and can finish.
    proxies.swap(proxies_);
  }
  // What the handlers hold is released here, outside the lock, while this host can still release it.
}

namespace {

/// The class whose objects Java's reflection gives for a primitive that is neither an int nor a boolean.
std::string_view BoxOf(jni::TypeInfo::Sort kind) {
  switch (kind) {
    case jni::TypeInfo::Byte:
      return "java.lang.Byte";
    case jni::TypeInfo::Char:
      return "java.lang.Character";
    case jni::TypeInfo::Short:
      return "java.lang.Short";
    case jni::TypeInfo::Long:
      return "java.lang.Long";
    case jni::TypeInfo::Float:
      return "java.lang.Float";
    case jni::TypeInfo::Double:
      return "java.lang.Double";
    default:
      return {};
  }
}

}  // namespace

jobject JniHost::Answer(JNIEnv* env, jlong id, jstring method, jobjectArray args, jobjectArray parameterTypes,
                        jclass returnType) {
  // A C++ exception must not unwind through the Java frames that called this native method, so it
  // is caught here and raised again as a Java one.
  try {
    return Answering(env, id, method, args, parameterTypes, returnType);
  } catch (const std::exception& failure) {
    // The host's own failure, such as an answer that the Java heap has no room for: the Java caller learns of it as an
    // exception, never as a plain null.
    console::Error(failure.what());
    java_->Throw(env, failure);
    return nullptr;
  }
}

jobject JniHost::Answering(JNIEnv* env, jlong id, jstring method, jobjectArray args, jobjectArray parameterTypes,
                           jclass returnType) {
  // Any Java code can call this, through the handler or by reflection, with whatever it likes.
  const auto refuse = [&](const std::string& says) -> jobject {
    console::Error(says);
    env->ThrowNew(java_->IllegalArgumentException, jni::ModifiedUtf8(says).c_str());
    return nullptr;
  };
  constexpr const char* kIncomplete = "A proxy's call came without its method, argument types or return type.";
  if (!method || !parameterTypes || !returnType) return refuse(kIncomplete);
  const std::string name = jni::ToText(env, method);
  // Java passes null instead of an empty array for a method without arguments, so null counts as
  // zero and agrees with an empty list of types.
  const jsize count = args ? env->GetArrayLength(args) : 0;
  if (const jsize declared = env->GetArrayLength(parameterTypes); declared != count) {
    return refuse(fmt::format("{} takes {} arguments, not {}.", name, declared, count));
  }
  std::shared_ptr<const ProxyHandler> handler;
  {
    const std::scoped_lock lock(mutex_);
    // The share is copied under the lock and used outside it. The handler thus outlives a
    // `DropProxies` on another thread and may itself make proxies, which locks the same mutex.
    if (const auto found = proxies_.find(id); found != proxies_.end()) handler = found->second;
  }
  LocalFrame frame(env, 16 + 4 * count);
  const jni::TypeInfo& result = members_->Describe(env, returnType);

  Value answer;
  // Without a handler the answer stays null and the method returns below, so a call on a dropped
  // proxy raises nothing.
  if (handler) {
    std::vector<Value> values;
    for (jsize i = 0; i < count; ++i) {
      const jobject arg = jni::Checked(env, *java_, env->GetObjectArrayElement(args, i));
      const auto type = static_cast<jclass>(jni::Checked(env, *java_, env->GetObjectArrayElement(parameterTypes, i)));
      if (!type) return refuse(kIncomplete);
      const jni::TypeInfo& declared = members_->Describe(env, type);
      const auto at = [&] { return fmt::format("The argument {} of {}", i + 1, name); };
      if (!arg) {
        // Null is a value only for a reference type, and goes to the handler as a null `Value`.
        if (declared.Kind != jni::TypeInfo::Reference) {
          return refuse(fmt::format("{} is null, which cannot pass for {}.", at(), declared.Name));
        }
        values.emplace_back();
        continue;
      }
      // Java boxes what the interface declares as a primitive, and a caller of its own may give anything.
      const jclass wanted = declared.Kind == jni::TypeInfo::Int         ? java_->Integer
                            : declared.Kind == jni::TypeInfo::Boolean   ? java_->Boolean
                            : declared.Kind == jni::TypeInfo::Reference ? type
                                                                        : nullptr;
      const auto own = static_cast<jclass>(env->GetObjectClass(arg));
      const std::string& given = members_->Describe(env, own).Name;
      env->DeleteLocalRef(own);
      // With `wanted` the argument may be of a subclass; without it the class name must match
      // exactly. For a `long`, a java.lang.Long passes and a java.lang.Integer is refused, since
      // no widening is done here.
      if ((wanted && !env->IsInstanceOf(arg, wanted)) || (!wanted && given != BoxOf(declared.Kind))) {
        return refuse(fmt::format("{} is a {}, which cannot pass for {}.", at(), given, declared.Name));
      }
      // The declared type decides, not the object: an Integer given for an `int` is unboxed, while
      // one given for an Object goes through `FromJava`.
      if (declared.Kind == jni::TypeInfo::Int) {
        values.emplace_back(std::int32_t{jni::Checked(env, *java_, env->CallIntMethod(arg, java_->IntValue))});
      } else if (declared.Kind == jni::TypeInfo::Boolean) {
        values.emplace_back(jni::Checked(env, *java_, env->CallBooleanMethod(arg, java_->BooleanValue)) != JNI_FALSE);
      } else {
        try {
          values.push_back(members_->FromJava(env, arg));
        } catch (const native::Failure& failure) {
          return refuse(fmt::format("{}: {}", at(), failure.what()));
        }
      }
      // Released in every round, so that a long argument list does not fill the frame.
      env->DeleteLocalRef(arg);
      env->DeleteLocalRef(type);
    }
    answer = (*handler)(name, values);
  }

  // For a primitive that the handler left out the Java side gives its zero, since Java cannot unbox null.
  if (result.Kind == jni::TypeInfo::Void || answer.GetKind() == native::Kind::Null) return frame.Pop(nullptr);
  if (!members_->Accepts(env, result, answer, true)) {
    // Indexed by the kind's number, so the order must follow `native::Kind`: a kind numbered 2
    // reads as "an integer".
    constexpr std::array kNames = {"null", "a bool", "an integer", "a text", "an object", "an array"};
    const std::string says = fmt::format("The native answer to {} is {}, which cannot pass for {}.", name,
                                         kNames[static_cast<std::size_t>(answer.GetKind())], result.Name);
    frame.Pop(nullptr);
    console::Error(says);
    env->ThrowNew(java_->ClassCastException, jni::ModifiedUtf8(says).c_str());
    return nullptr;
  }
  // The argument is evaluated while the frame is still open, and `Pop` then carries that one
  // reference over into the caller's frame. Returning it without `Pop` would hand Java a reference
  // that has died.
  return frame.Pop(members_->ToJava(env, result, answer));
}

}  // namespace Orvalis::android
