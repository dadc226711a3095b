#pragma once

#include <jni.h>

#include <exception>
#include <string_view>
#include <vector>

namespace Orvalis::android::jni {

/// The classes and members of the Java platform itself, and of the class that ships with this host, found once. The
/// references are global ones, freed by `Free`.
struct Java {
  /// On a thread that can see `com.orvalis.android.OrvalisNative` through `loader`. Throws `native::Failure`, and then
  /// holds no reference.
  Java(JNIEnv* env, jobject loader);
  void Free(JNIEnv* env);

  /// Throws `JavaFailure` for a pending exception, and clears it.
  void Check(JNIEnv* env) const;

  /// Throws `failure` into Java, for the Java code that called native code: a `JavaFailure` as an exception of its
  /// class and message where that class can be made so, and anything else as an IllegalStateException. An exception
  /// that is pending already stays, and tells it.
  void Throw(JNIEnv* env, const std::exception& failure) const;

  /// Makes a global reference that `Free` releases.
  jclass Keep(JNIEnv* env, jclass local);

  jclass Object, String, Class, Boolean, Integer, Long, Float, Double, System, ClassLoader, Proxy, ClassCastException,
      IllegalArgumentException, IllegalStateException, Native, Handler;
  // The classes of the primitives.
  jclass VoidType, BooleanType, ByteType, CharType, ShortType, IntType, LongType, FloatType, DoubleType;

  jmethodID ClassGetName, ClassIsPrimitive, ClassIsArray, ClassGetComponentType, ClassGetMethods, ClassGetConstructors,
      ClassGetField, ClassGetClassLoader, ClassGetModifiers;
  jmethodID MethodGetName, MethodGetParameterTypes, MethodGetReturnType, MethodGetModifiers;
  jmethodID ConstructorGetParameterTypes;
  jmethodID FieldGetType, FieldGetModifiers;
  jmethodID ThrowableGetMessage, LoadClass, IdentityHashCode, NewProxyInstance, NewHandler, HandlersCollected;
  jmethodID BooleanValueOf, IntegerValueOf, LongValueOf, FloatValueOf, DoubleValueOf, BooleanValue, IntValue;

 private:
  void Find(JNIEnv* env, jobject loader);

  std::vector<jobject> kept_;
};

/// `result`, once a call that may have thrown has been checked: `Checked(env, java, env->CallIntMethod(...))`.
template <class T>
T Checked(JNIEnv* env, const Java& java, T result) {
  java.Check(env);
  return result;
}

/// `text` as a new local reference to a Java string. Throws `JavaFailure` where the Java heap has no room for it.
jstring ToJavaText(JNIEnv* env, const Java& java, std::string_view text);

/// Loads a class by its binary name ("android.os.Build$VERSION") with `loader`; null if there is none such. Throws
/// `native::Failure` for a name that `RequireClassName` refuses.
jclass LoadClass(JNIEnv* env, const Java& java, jobject loader, std::string_view name);

/// Throws `native::Failure` for a name that holds a NUL character, which JNI's own look-ups would cut short there.
void RequireClassName(std::string_view name);

}  // namespace Orvalis::android::jni
