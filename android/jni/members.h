#pragma once

#include <jni.h>

#include <memory>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orvalis/platform/native/object.h"

namespace Orvalis::android {
class JniHost;
}

namespace Orvalis::android::jni {

struct Java;

/// A Java type as far as calls care: the primitives that values can hold, the others, and references.
struct TypeInfo {
  enum Sort { Void, Boolean, Int, Byte, Short, Char, Wide, Reference };

  Sort Kind = Void;
  jclass Class = nullptr;                     // For references.
  std::shared_ptr<const TypeInfo> Component;  // For arrays.
  std::string Name;
};

/// A method, constructor or field, chosen for a class, a name and the kinds of the arguments.
struct Member {
  jmethodID Method = nullptr;
  jfieldID Field = nullptr;
  bool Static = false;
  TypeInfo Result;  // The field's type for a field; Void for a constructor.
  std::vector<TypeInfo> Params;
  std::string Name;           // "com.example.Agent.callLogin", for messages.
  bool TakesObjects = false;  // Whether a later call's arguments must be checked against the choice.
};

/// Finds members by reflection (`getMethods`, `getConstructors`, `getField`) once for each class, name and kinds of
/// arguments, and calls them. Safe from any attached thread; every call runs inside the caller's local frame.
class Members {
 public:
  Members(JniHost& host, const Java& java);
  void Free(JNIEnv* env);

  /// On a class, its static members.
  native::Value Call(JNIEnv* env, jobject target, std::string_view method, std::span<const native::Value> args);
  /// A local reference to the new object.
  jobject Construct(JNIEnv* env, jclass type, std::span<const native::Value> args);
  native::Value Get(JNIEnv* env, jobject target, std::string_view field);
  void Set(JNIEnv* env, jobject target, std::string_view field, const native::Value& value);
  /// Throws `native::Failure` unless the class has such a public static field.
  void RequireStatic(JNIEnv* env, jclass type, std::string_view field) {
    Find(env, type, What::StaticField, field, {});
  }

  /// Local references only; `Keep` makes them global.
  TypeInfo Describe(JNIEnv* env, jclass type) const;
  /// A value as Java holds it: texts, objects and arrays by their classes at run time.
  native::Value FromJava(JNIEnv* env, jobject object);
  /// A local reference, or for an object the caller's own one, which must not be deleted.
  jobject ToJava(JNIEnv* env, const TypeInfo& type, const native::Value& value) const;
  jvalue ToJvalue(JNIEnv* env, const TypeInfo& type, const native::Value& value) const;

 private:
  enum class What : char { Instance = 'i', Static = 's', Constructor = 'c', InstanceField = 'f', StaticField = 'F' };

  struct Found {
    jclass Class;
    std::unique_ptr<const Member> Chosen;
  };

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
  };

  const Member& Find(JNIEnv* env, jclass type, What what, std::string_view name, std::span<const native::Value> args);
  std::unique_ptr<const Member> Resolve(JNIEnv* env, jclass type, What what, std::string_view name,
                                        std::span<const native::Value> args);
  std::unique_ptr<const Member> ResolveField(JNIEnv* env, jclass type, What what, std::string_view name);
  int Score(JNIEnv* env, const TypeInfo& type, const native::Value& value) const;
  bool Fits(JNIEnv* env, const Member& member, std::span<const native::Value> args) const;
  void Keep(JNIEnv* env, TypeInfo& type);
  std::string ClassName(JNIEnv* env, jclass type) const;
  native::Value Invoke(JNIEnv* env, const Member& member, jobject target, const jvalue* values);

  JniHost& host_;
  const Java& java_;
  const std::uint64_t generation_;

  std::shared_mutex mutex_;  // Guards what follows.
  std::unordered_map<std::string, std::vector<Found>, Hash, std::equal_to<>> found_;
  std::vector<jobject> kept_;
};

}  // namespace Orvalis::android::jni
