/*
 * Looks up once the Java classes and method ids that the rest of the layer uses, and carries
 * exceptions across the border in both directions. Each class is held as a global reference in one
 * list, which `Free` empties. `Check` turns a pending Java exception into a `JavaFailure`, and
 * `Throw` turns a C++ exception back into a Java one, of the same class where it can. `LoadClass`
 * finds the app's classes through a loader and tells a class that is missing from a look-up that
 * failed.
 */
#include "android/jni/java.h"

#include <fmt/core.h>

#include "android/host.h"
#include "android/jni/env.h"
#include "orvalis/base/text/strings.h"

namespace Orvalis::android::jni {
namespace {

[[noreturn]] void Missing(JNIEnv* env, const char* what) {
  // The failed look-up left an exception such as NoSuchMethodError pending; the C++ one takes its
  // place.
  env->ExceptionClear();
  throw native::Failure(fmt::format("The Java VM has no {}.", what));
}

jmethodID Method(JNIEnv* env, jclass owner, const char* name, const char* signature) {
  jmethodID id = env->GetMethodID(owner, name, signature);
  if (!id) Missing(env, name);
  return id;
}

jmethodID StaticMethod(JNIEnv* env, jclass owner, const char* name, const char* signature) {
  jmethodID id = env->GetStaticMethodID(owner, name, signature);
  if (!id) Missing(env, name);
  return id;
}

// The message of an exception, as Java gives it; empty when it has none or reading it fails too.
std::string MessageOf(JNIEnv* env, const Java& java, jthrowable error) {
  const auto message = static_cast<jstring>(env->CallObjectMethod(error, java.ThrowableGetMessage));
  // getMessage can be overridden and may throw itself. That second exception is dropped, so that
  // the first is still reported.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return {};
  }
  return message ? ToText(env, message) : std::string();
}

}  // namespace

Java::Java(JNIEnv* env, jobject loader) {
  try {
    Find(env, loader);
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the classes kept up to
    // then are released here.
    Free(env);
    throw;
  }
}

void Java::Find(JNIEnv* env, jobject loader) {
  // Every look-up leaves a local reference behind; the frame drops them all at the end, while the
  // global ones made by `Keep` stay.
  const LocalFrame frame(env, 64);
  const auto find = [&](const char* name) {
    jclass found = env->FindClass(name);
    if (!found) Missing(env, name);
    return Keep(env, found);
  };
  // FindClass cannot give the class of a primitive, so it is read from the static TYPE field of
  // its box: Integer.TYPE is `int`, which is not the same class as Integer.
  const auto primitive = [&](const char* boxed) {
    const jclass owner = env->FindClass(boxed);
    if (!owner) Missing(env, boxed);
    const jfieldID type = env->GetStaticFieldID(owner, "TYPE", "Ljava/lang/Class;");
    if (!type) Missing(env, "TYPE");
    return Keep(env, static_cast<jclass>(env->GetStaticObjectField(owner, type)));
  };

  Object = find("java/lang/Object");
  String = find("java/lang/String");
  Class = find("java/lang/Class");
  Boolean = find("java/lang/Boolean");
  Integer = find("java/lang/Integer");
  Long = find("java/lang/Long");
  Float = find("java/lang/Float");
  Double = find("java/lang/Double");
  System = find("java/lang/System");
  ClassLoader = find("java/lang/ClassLoader");
  Proxy = find("java/lang/reflect/Proxy");
  ClassCastException = find("java/lang/ClassCastException");
  IllegalArgumentException = find("java/lang/IllegalArgumentException");
  IllegalStateException = find("java/lang/IllegalStateException");
  VoidType = primitive("java/lang/Void");
  BooleanType = primitive("java/lang/Boolean");
  ByteType = primitive("java/lang/Byte");
  CharType = primitive("java/lang/Character");
  ShortType = primitive("java/lang/Short");
  IntType = primitive("java/lang/Integer");
  LongType = primitive("java/lang/Long");
  FloatType = primitive("java/lang/Float");
  DoubleType = primitive("java/lang/Double");

  ClassGetName = Method(env, Class, "getName", "()Ljava/lang/String;");
  ClassIsPrimitive = Method(env, Class, "isPrimitive", "()Z");
  ClassIsArray = Method(env, Class, "isArray", "()Z");
  ClassGetComponentType = Method(env, Class, "getComponentType", "()Ljava/lang/Class;");
  ClassGetMethods = Method(env, Class, "getMethods", "()[Ljava/lang/reflect/Method;");
  ClassGetConstructors = Method(env, Class, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
  ClassGetField = Method(env, Class, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
  ClassGetClassLoader = Method(env, Class, "getClassLoader", "()Ljava/lang/ClassLoader;");
  ClassGetModifiers = Method(env, Class, "getModifiers", "()I");
  // A local reference is enough here, as only the ids are kept and an id stays valid while its
  // class is loaded, which the VM's core classes remain.
  const jclass method = env->FindClass("java/lang/reflect/Method");
  MethodGetName = Method(env, method, "getName", "()Ljava/lang/String;");
  MethodGetParameterTypes = Method(env, method, "getParameterTypes", "()[Ljava/lang/Class;");
  MethodGetReturnType = Method(env, method, "getReturnType", "()Ljava/lang/Class;");
  MethodGetModifiers = Method(env, method, "getModifiers", "()I");
  ConstructorGetParameterTypes =
      Method(env, env->FindClass("java/lang/reflect/Constructor"), "getParameterTypes", "()[Ljava/lang/Class;");
  const jclass field = env->FindClass("java/lang/reflect/Field");
  FieldGetType = Method(env, field, "getType", "()Ljava/lang/Class;");
  FieldGetModifiers = Method(env, field, "getModifiers", "()I");
  ThrowableGetMessage = Method(env, env->FindClass("java/lang/Throwable"), "getMessage", "()Ljava/lang/String;");
  LoadClass = Method(env, ClassLoader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  IdentityHashCode = StaticMethod(env, System, "identityHashCode", "(Ljava/lang/Object;)I");
  NewProxyInstance = StaticMethod(
      env, Proxy, "newProxyInstance",
      "(Ljava/lang/ClassLoader;[Ljava/lang/Class;Ljava/lang/reflect/InvocationHandler;)Ljava/lang/Object;");
  BooleanValueOf = StaticMethod(env, Boolean, "valueOf", "(Z)Ljava/lang/Boolean;");
  IntegerValueOf = StaticMethod(env, Integer, "valueOf", "(I)Ljava/lang/Integer;");
  LongValueOf = StaticMethod(env, Long, "valueOf", "(J)Ljava/lang/Long;");
  FloatValueOf = StaticMethod(env, Float, "valueOf", "(F)Ljava/lang/Float;");
  DoubleValueOf = StaticMethod(env, Double, "valueOf", "(D)Ljava/lang/Double;");
  BooleanValue = Method(env, Boolean, "booleanValue", "()Z");
  IntValue = Method(env, Integer, "intValue", "()I");

  // These ship with the app, so they are looked for through the given loader and not with
  // FindClass. This has to come after the ids above: `LoadClass` uses the loader's method, and
  // `Check` needs those for an exception's class name and message.
  const auto own = [&](const char* name) {
    const jclass found = jni::LoadClass(env, *this, loader, name);
    if (!found) throw native::Failure(fmt::format("The app has no class {}, which ships with its native layer.", name));
    return Keep(env, found);
  };
  Native = own("com.orvalis.android.OrvalisNative");
  // A nested class goes by its binary name, with a dollar sign before the inner part.
  Handler = own("com.orvalis.android.OrvalisNative$Handler");
  // The constructor takes one `long`, the id under which the host keeps the proxy's handler.
  NewHandler = Method(env, Handler, "<init>", "(J)V");
  HandlersCollected = StaticMethod(env, Handler, "collected", "()[J");
}

void Java::Free(JNIEnv* env) {
  for (const jobject kept : kept_) env->DeleteGlobalRef(kept);
  // Emptied so that a second call deletes nothing twice. The class fields keep their old values,
  // so they must not be used after this.
  kept_.clear();
}

jclass Java::Keep(JNIEnv* env, jclass local) {
  const auto global = static_cast<jclass>(env->NewGlobalRef(local));
  // Listed so that `Free` can find it; the local reference is left to the caller's frame.
  kept_.push_back(global);
  return global;
}

// Does nothing when no exception is pending, and otherwise does not return. The name and message
// are copied into C++ strings, so the failure can outlive the frame and the Java object.
void Java::Check(JNIEnv* env) const {
  if (!env->ExceptionCheck()) return;
  const LocalFrame frame(env, 8);
  const jthrowable error = env->ExceptionOccurred();
  // Cleared before the exception is questioned, because the calls below may not be made while one
  // is pending. The local reference keeps the object alive.
  env->ExceptionClear();
  const auto name = static_cast<jstring>(env->CallObjectMethod(env->GetObjectClass(error), ClassGetName));
  // Stands in when even the class name cannot be read.
  std::string className = "java.lang.Throwable";
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
  } else if (name) {
    className = ToText(env, name);
  }
  throw JavaFailure(std::move(className), MessageOf(env, *this, error));
}

void Java::Throw(JNIEnv* env, const std::exception& failure) const {
  // An exception that Java has raised already is left as it is, since it is nearer to the cause.
  if (env->ExceptionCheck()) return;
  if (const auto* java = dynamic_cast<const JavaFailure*>(&failure)) {
    // Made anew, as the one that was raised has been cleared: an OutOfMemoryError stays one.
    if (const jclass type = env->FindClass(ModifiedUtf8(text::Replace(java->ClassName, ".", "/")).c_str())) {
      const std::string message = ModifiedUtf8(java->JavaMessage);
      // An empty message is passed as null, so the new exception has no message rather than an
      // empty one.
      const jint thrown = env->ThrowNew(type, java->JavaMessage.empty() ? nullptr : message.c_str());
      env->DeleteLocalRef(type);
      if (thrown == JNI_OK) return;
    }
    env->ExceptionClear();  // No such class, or none that takes a message.
  }
  env->ThrowNew(IllegalStateException, ModifiedUtf8(failure.what()).c_str());
}

jstring ToJavaText(JNIEnv* env, const Java& java, std::string_view text) {
  const jstring made = NewText(env, text);
  // A null comes with an OutOfMemoryError pending, which leaves here as a `JavaFailure`.
  if (!made) java.Check(env);
  return made;
}

void RequireClassName(std::string_view name) {
  const std::size_t nul = name.find('\0');
  if (nul == std::string_view::npos) return;
  // The NUL is written out as a backslash and a zero, so the message stays readable: a name of
  // "a", NUL and "b" is shown as a\0b. Only the first one is replaced.
  throw native::Failure(
      fmt::format("The class name {}\\0{} holds a NUL character.", name.substr(0, nul), name.substr(nul + 1)));
}

// Gives a local reference in the caller's frame, or null only when the loader says that there is
// no such class. Any other exception, such as one from a broken class file, leaves as a
// `JavaFailure`.
jclass LoadClass(JNIEnv* env, const Java& java, jobject loader, std::string_view name) {
  RequireClassName(name);
  const jstring text = ToJavaText(env, java, name);
  const auto found = static_cast<jclass>(env->CallObjectMethod(loader, java.LoadClass, text));
  env->DeleteLocalRef(text);
  if (!env->ExceptionCheck()) return found;
  // The exception has to be cleared before FindClass and IsInstanceOf can be called to learn its
  // kind.
  const jthrowable error = env->ExceptionOccurred();
  env->ExceptionClear();
  const jclass notFound = env->FindClass("java/lang/ClassNotFoundException");
  const bool missing = env->IsInstanceOf(error, notFound);
  env->DeleteLocalRef(notFound);
  if (missing) {
    env->DeleteLocalRef(error);
    return nullptr;
  }
  // Raised again so that `Check` can take it up and build the failure in its usual way.
  env->Throw(error);
  env->DeleteLocalRef(error);
  java.Check(env);
  return nullptr;
}

}  // namespace Orvalis::android::jni
