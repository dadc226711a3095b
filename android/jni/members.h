#pragma once

#include <jni.h>

#include <memory>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "orvalis/platform/native/object.h"

namespace Orvalis::android {
class JniHost;
}

namespace Orvalis::android::jni {

struct Java;
class CallArguments;

/// A Java type as far as calls care. `Members` keeps one for each class, for as long as it lives.
struct TypeInfo {
  enum Sort { Void, Boolean, Byte, Char, Short, Int, Long, Float, Double, Reference };

  Sort Kind = Void;
  jclass Class = nullptr;               // A global reference, for every type.
  const TypeInfo* Component = nullptr;  // For arrays.
  std::string Name;
  std::string Descriptor;  // As JNI names it in a signature: "I", "Ljava/lang/String;", "[I".
};

/// A method, constructor or field of one class.
struct Member {
  jmethodID Method = nullptr;
  jfieldID Field = nullptr;
  bool Static = false;
  bool Final = false;                // For a field.
  const TypeInfo* Result = nullptr;  // The field's type for a field; void for a constructor.
  std::vector<const TypeInfo*> Params;
  std::string Name;  // "com.example.Agent.callLogin", for messages.
};

/// What a call by one name with arguments of some kinds may mean: the members that take such kinds, most specific
/// first. Where an argument is an object or an array, which of them takes it is known only at each call.
struct Overloads {
  std::vector<Member> Candidates;
  /// For each candidate, the later ones that it is not more specific than: a call that one of them takes too is
  /// ambiguous.
  std::vector<std::vector<std::size_t>> Rivals;
  bool AtRunTime = false;  // Otherwise the one candidate is the choice.
  std::string NoneTakes;   // What a call fails with that none of them takes.
};

/// Finds members by reflection (`getMethods`, `getConstructors`, `getField`) once for each class, name and kinds of
/// arguments, chooses among overloads as Java does, by the most specific one, and calls them. Keeps one global
/// reference for each class that it meets, until `Free`. Safe from any attached thread; every call runs inside the
/// caller's local frame, and leaves nothing in it.
class Members {
 public:
  Members(JniHost& host, const Java& java);
  void Free(JNIEnv* env);

  /// On a class, its static members.
  native::Value Call(JNIEnv* env, jobject target, std::string_view method, std::span<const native::Value> args);
  /// A local reference to the new object. Throws `native::Failure` unless `type` is a class.
  jobject Construct(JNIEnv* env, jobject type, std::span<const native::Value> args);
  native::Value Get(JNIEnv* env, jobject target, std::string_view field);
  void Set(JNIEnv* env, jobject target, std::string_view field, const native::Value& value);
  /// Throws `native::Failure` unless the class has such a public static field.
  void RequireStatic(JNIEnv* env, jclass type, std::string_view field);

  /// The one description of the class, which lives as long as this.
  const TypeInfo& Describe(JNIEnv* env, jclass type);
  /// Whether `value` can pass for a `type`, as a method's argument or, with `boxing`, as what a method gives.
  bool Accepts(JNIEnv* env, const TypeInfo& type, const native::Value& value, bool boxing = false) const;
  /// A value as Java holds it: texts, objects and arrays by their classes at run time. Throws `native::Failure` for
  /// arrays nested more than 16 deep or of more than 2^20 elements in all, which Java may make without end.
  native::Value FromJava(JNIEnv* env, jobject object);
  /// A local reference, or for an object the caller's own one, which must not be deleted. Only for a value that the
  /// type `Accepts`; an integer is boxed as the type wants it, as a `Long` for a `long`.
  jobject ToJava(JNIEnv* env, const TypeInfo& type, const native::Value& value) const;

 private:
  enum class What : char { Instance = 'i', Static = 's', Constructor = 'c', InstanceField = 'f', StaticField = 'F' };

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
  };

  /// A class that has been described or has had members looked up, kept by a global reference.
  struct Known {
    jclass Class = nullptr;
    std::unique_ptr<const TypeInfo> Type;
    std::unordered_map<std::string, std::unique_ptr<const Overloads>, Hash, std::equal_to<>> Found;
  };

  const Overloads& OverloadsOf(JNIEnv* env, jobject target, std::string_view method,
                               std::span<const native::Value> args, std::uint64_t releases);
  const Overloads* Recent(JNIEnv* env, jclass type, What what, std::string_view name,
                          std::span<const native::Value> args, jclass* kept = nullptr) const;
  const Overloads& Find(JNIEnv* env, jclass type, What what, std::string_view name, std::span<const native::Value> args,
                        jclass* kept = nullptr);
  std::pair<const Overloads*, jclass> FindShared(JNIEnv* env, jclass type, What what, std::string_view name,
                                                 std::span<const native::Value> args, const std::string& key);
  const Member& Choose(JNIEnv* env, const Overloads& overloads, const CallArguments& call) const;
  std::unique_ptr<const Overloads> Resolve(JNIEnv* env, jclass type, What what, std::string_view name,
                                           std::span<const native::Value> args);
  std::unique_ptr<const Overloads> ResolveField(JNIEnv* env, jclass type, What what, std::string_view name);
  bool Applies(JNIEnv* env, const Member& member, const CallArguments& call) const;
  jvalue Convert(JNIEnv* env, const Member& member, const CallArguments& call, std::size_t i) const;
  std::string ClassName(JNIEnv* env, jclass type) const;
  jint IdentityOf(JNIEnv* env, jclass type) const;
  Known* Lookup(JNIEnv* env, jint identity, jclass type) const;
  Known& Enter(JNIEnv* env, jint identity, jclass type);
  jvalue ToJvalue(JNIEnv* env, const TypeInfo& type, const native::Value& value) const;
  jobject NewArray(JNIEnv* env, const TypeInfo& type, const native::Value::Array& items) const;
  native::Value Invoke(JNIEnv* env, const Member& member, jobject target, const jvalue* values);
  native::Value FromJava(JNIEnv* env, jobject object, int depth, std::size_t& room);

  JniHost& host_;
  const Java& java_;
  const std::uint64_t generation_;

  std::shared_mutex mutex_;  // Guards what follows.
  // By System.identityHashCode, since a reference to a class tells nothing of which class it is until it is compared.
  std::unordered_map<jint, std::vector<std::unique_ptr<Known>>> known_;
};

}  // namespace Orvalis::android::jni
