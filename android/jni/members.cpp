#include "android/jni/members.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

#include "android/host.h"
#include "android/jni/env.h"
#include "android/jni/java.h"
#include "orvalis/base/scope_exit.h"

namespace Orvalis::android::jni {
namespace {

using native::Kind;
using native::Value;

constexpr jint kStatic = 0x0008;  // java.lang.reflect.Modifier.STATIC

jobject Raw(const Value& value) { return ToJobject(value.As<native::Object>().Raw()); }

/// One letter for each kind, and for an array that of its first element that is not null.
void AppendKinds(std::string& key, const Value& value) {
  switch (value.GetKind()) {
    case Kind::Null:
      key += 'N';
      break;
    case Kind::Bool:
      key += 'Z';
      break;
    case Kind::Int32:
      key += 'I';
      break;
    case Kind::Text:
      key += 'T';
      break;
    case Kind::Handle:
      key += 'L';
      break;
    case Kind::Array: {
      key += '[';
      const auto items = value.As<Value::Array>();
      const auto item = std::ranges::find_if(items, [](const Value& v) { return v.GetKind() != Kind::Null; });
      if (item == items.end()) {
        key += 'N';
      } else {
        AppendKinds(key, *item);
      }
      break;
    }
  }
}

std::string KindsOf(std::span<const Value> args) {
  constexpr std::array kNames = {"null", "bool", "int", "text", "object", "array"};
  std::string kinds;
  for (const Value& arg : args)
    kinds += std::string(kinds.empty() ? "" : ", ") + kNames[static_cast<int>(arg.GetKind())];
  return kinds;
}

/// Room for the arguments of most calls without an allocation.
class Arguments {
 public:
  explicit Arguments(std::size_t count) {
    if (count > inline_.size()) heap_ = std::make_unique<jvalue[]>(count);
  }
  jvalue* Data() { return heap_ ? heap_.get() : inline_.data(); }

 private:
  std::array<jvalue, 8> inline_{};
  std::unique_ptr<jvalue[]> heap_;
};

std::atomic<std::uint64_t> lastGeneration = 0;

/// What a thread keeps for its look-ups: room for a key, and what it chose last for a key, which it may then use
/// without a lock. A later table has another generation, so nothing of an ended host is used.
struct Scratch {
  struct Recent {
    std::uint64_t Generation = 0;
    std::string Key;
    jclass Class = nullptr;
    const Member* Chosen = nullptr;
  };

  std::string Key;
  std::array<Recent, 64> Recents;
};

}  // namespace

Members::Members(JniHost& host, const Java& java) : host_(host), java_(java), generation_(++lastGeneration) {}

void Members::Free(JNIEnv* env) {
  const std::unique_lock lock(mutex_);
  for (const jobject kept : kept_) env->DeleteGlobalRef(kept);
  kept_.clear();
  found_.clear();
}

// Calls.

// The most frequent call deletes what it makes itself, which costs less than a frame of its own.
Value Members::Call(JNIEnv* env, jobject target, std::string_view method, std::span<const Value> args) {
  const jclass own = env->GetObjectClass(target);
  const bool isClass = env->IsSameObject(own, java_.Class);  // No class extends java.lang.Class.
  if (isClass) env->DeleteLocalRef(own);
  const jclass type = isClass ? static_cast<jclass>(target) : own;
  Arguments values(args.size());
  std::size_t converted = 0;
  const ScopeExit deleteLocals([&] {
    for (std::size_t i = 0; i < converted; ++i) {
      const Kind kind = args[i].GetKind();
      if (kind == Kind::Text || kind == Kind::Array) env->DeleteLocalRef(values.Data()[i].l);
    }
    if (!isClass) env->DeleteLocalRef(type);
  });
  const Member& member = Find(env, type, isClass ? What::Static : What::Instance, method, args);
  for (; converted < args.size(); ++converted) {
    values.Data()[converted] = ToJvalue(env, member.Params[converted], args[converted]);
  }
  return Invoke(env, member, target, values.Data());
}

jobject Members::Construct(JNIEnv* env, jclass type, std::span<const Value> args) {
  const Member& member = Find(env, type, What::Constructor, "<init>", args);
  Arguments values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) values.Data()[i] = ToJvalue(env, member.Params[i], args[i]);
  const jobject made = env->NewObjectA(type, member.Method, values.Data());
  java_.Check(env);
  return made;
}

Value Members::Invoke(JNIEnv* env, const Member& member, jobject target, const jvalue* values) {
  const auto type = static_cast<jclass>(target);
  const auto check = [&](auto result) {
    java_.Check(env);
    return result;
  };
  const bool isStatic = member.Static;
  switch (member.Result.Kind) {
    case TypeInfo::Void:
      isStatic ? env->CallStaticVoidMethodA(type, member.Method, values)
               : env->CallVoidMethodA(target, member.Method, values);
      java_.Check(env);
      return {};
    case TypeInfo::Boolean:
      return check(isStatic ? env->CallStaticBooleanMethodA(type, member.Method, values)
                            : env->CallBooleanMethodA(target, member.Method, values)) != JNI_FALSE;
    case TypeInfo::Int:
      return check(isStatic ? env->CallStaticIntMethodA(type, member.Method, values)
                            : env->CallIntMethodA(target, member.Method, values));
    case TypeInfo::Byte:
      return std::int32_t{check(isStatic ? env->CallStaticByteMethodA(type, member.Method, values)
                                         : env->CallByteMethodA(target, member.Method, values))};
    case TypeInfo::Short:
      return std::int32_t{check(isStatic ? env->CallStaticShortMethodA(type, member.Method, values)
                                         : env->CallShortMethodA(target, member.Method, values))};
    case TypeInfo::Char:
      return std::int32_t{check(isStatic ? env->CallStaticCharMethodA(type, member.Method, values)
                                         : env->CallCharMethodA(target, member.Method, values))};
    case TypeInfo::Reference: {
      const jobject result = check(isStatic ? env->CallStaticObjectMethodA(type, member.Method, values)
                                            : env->CallObjectMethodA(target, member.Method, values));
      const ScopeExit deleteResult([&] { env->DeleteLocalRef(result); });
      return FromJava(env, result);
    }
    case TypeInfo::Wide:
      break;
  }
  throw native::Failure(fmt::format("{} gives a {}, which no value here can hold.", member.Name, member.Result.Name));
}

// Fields.

Value Members::Get(JNIEnv* env, jobject target, std::string_view field) {
  const bool isClass = env->IsInstanceOf(target, java_.Class);
  const jclass type = isClass ? static_cast<jclass>(target) : env->GetObjectClass(target);
  const Member& member = Find(env, type, isClass ? What::StaticField : What::InstanceField, field, {});
  const jfieldID id = member.Field;
  const bool isStatic = member.Static;
  switch (member.Result.Kind) {
    case TypeInfo::Boolean:
      return (isStatic ? env->GetStaticBooleanField(type, id) : env->GetBooleanField(target, id)) != JNI_FALSE;
    case TypeInfo::Int:
      return isStatic ? env->GetStaticIntField(type, id) : env->GetIntField(target, id);
    case TypeInfo::Byte:
      return std::int32_t{isStatic ? env->GetStaticByteField(type, id) : env->GetByteField(target, id)};
    case TypeInfo::Short:
      return std::int32_t{isStatic ? env->GetStaticShortField(type, id) : env->GetShortField(target, id)};
    case TypeInfo::Char:
      return std::int32_t{isStatic ? env->GetStaticCharField(type, id) : env->GetCharField(target, id)};
    case TypeInfo::Reference:
      return FromJava(env, isStatic ? env->GetStaticObjectField(type, id) : env->GetObjectField(target, id));
    case TypeInfo::Void:
    case TypeInfo::Wide:
      break;
  }
  throw native::Failure(fmt::format("{} is a {}, which no value here can hold.", member.Name, member.Result.Name));
}

void Members::Set(JNIEnv* env, jobject target, std::string_view field, const Value& value) {
  const bool isClass = env->IsInstanceOf(target, java_.Class);
  const jclass type = isClass ? static_cast<jclass>(target) : env->GetObjectClass(target);
  const Member& member = Find(env, type, isClass ? What::StaticField : What::InstanceField, field, {});
  if (Score(env, member.Result, value) < 0) {
    throw native::Failure(fmt::format("{} is a {}, which cannot take {}.", member.Name, member.Result.Name,
                                      KindsOf(std::span(&value, 1))));
  }
  const jvalue given = ToJvalue(env, member.Result, value);
  const jfieldID id = member.Field;
  const bool isStatic = member.Static;
  switch (member.Result.Kind) {
    case TypeInfo::Boolean:
      isStatic ? env->SetStaticBooleanField(type, id, given.z) : env->SetBooleanField(target, id, given.z);
      break;
    case TypeInfo::Int:
      isStatic ? env->SetStaticIntField(type, id, given.i) : env->SetIntField(target, id, given.i);
      break;
    default:
      isStatic ? env->SetStaticObjectField(type, id, given.l) : env->SetObjectField(target, id, given.l);
      break;
  }
  java_.Check(env);
}

// Choosing.

const Member& Members::Find(JNIEnv* env, jclass type, What what, std::string_view name, std::span<const Value> args) {
  // The key leaves the class out, and its entries tell the classes apart by identity: a call into Java for a hash of
  // the class would cost as much as the call itself, and few classes share a name and kinds of arguments.
  thread_local Scratch scratch;
  std::string& key = scratch.Key;
  key.clear();
  key += static_cast<char>(what);
  for (const Value& arg : args) AppendKinds(key, arg);
  key += '\0';
  key += name;

  Scratch::Recent& slot = scratch.Recents[Hash()(key) % scratch.Recents.size()];
  if (slot.Generation == generation_ && slot.Key == key && env->IsSameObject(slot.Class, type) &&
      Fits(env, *slot.Chosen, args)) {
    return *slot.Chosen;
  }
  const auto remember = [&](const Found& entry) -> const Member& {
    slot = {generation_, key, entry.Class, entry.Chosen.get()};
    return *entry.Chosen;
  };

  {
    const std::shared_lock lock(mutex_);
    if (const auto found = found_.find(std::string_view(key)); found != found_.end()) {
      for (const Found& entry : found->second) {
        if (env->IsSameObject(entry.Class, type) && Fits(env, *entry.Chosen, args)) return remember(entry);
      }
    }
  }

  std::unique_ptr<const Member> chosen = what == What::InstanceField || what == What::StaticField
                                             ? ResolveField(env, type, what, name)
                                             : Resolve(env, type, what, name, args);
  const std::unique_lock lock(mutex_);
  auto& entries = found_[key];
  const auto kept = static_cast<jclass>(env->NewGlobalRef(type));
  kept_.push_back(kept);
  entries.push_back({kept, std::move(chosen)});
  return remember(entries.back());
}

bool Members::Fits(JNIEnv* env, const Member& member, std::span<const Value> args) const {
  if (!member.TakesObjects) return true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Kind kind = args[i].GetKind();
    if ((kind == Kind::Handle || kind == Kind::Array) && Score(env, member.Params[i], args[i]) < 0) return false;
  }
  return true;
}

std::unique_ptr<const Member> Members::Resolve(JNIEnv* env, jclass type, What what, std::string_view name,
                                               std::span<const Value> args) {
  const LocalFrame frame(env, 32);
  const bool constructor = what == What::Constructor;
  const auto candidates = static_cast<jobjectArray>(Checked(
      env, java_, env->CallObjectMethod(type, constructor ? java_.ClassGetConstructors : java_.ClassGetMethods)));
  java_.Check(env);

  int best = -1;
  int bestScore = 0;
  const jsize count = env->GetArrayLength(candidates);
  for (jsize i = 0; i < count; ++i) {
    const LocalFrame candidateFrame(env, 64);
    const jobject candidate = Checked(env, java_, env->GetObjectArrayElement(candidates, i));
    if (!constructor) {
      const auto candidateName =
          static_cast<jstring>(Checked(env, java_, env->CallObjectMethod(candidate, java_.MethodGetName)));
      if (ToText(env, candidateName) != name) continue;
      const bool isStatic =
          (Checked(env, java_, env->CallIntMethod(candidate, java_.MethodGetModifiers)) & kStatic) != 0;
      if (isStatic != (what == What::Static)) continue;
    }
    const auto params = static_cast<jobjectArray>(
        Checked(env, java_,
                env->CallObjectMethod(
                    candidate, constructor ? java_.ConstructorGetParameterTypes : java_.MethodGetParameterTypes)));
    if (static_cast<std::size_t>(env->GetArrayLength(params)) != args.size()) continue;
    int score = 0;
    for (std::size_t p = 0; p < args.size() && score >= 0; ++p) {
      const auto param =
          static_cast<jclass>(Checked(env, java_, env->GetObjectArrayElement(params, static_cast<jsize>(p))));
      const int fit = Score(env, Describe(env, param), args[p]);
      score = fit < 0 ? -1 : score + fit;
    }
    if (score >= 0 && (best < 0 || score < bestScore)) {
      best = i;
      bestScore = score;
    }
  }
  java_.Check(env);

  const std::string owner = ClassName(env, type);
  if (best < 0) {
    throw native::Failure(fmt::format("{} has no {} {} that takes ({}).", owner,
                                      constructor            ? "public constructor"
                                      : what == What::Static ? "public static method"
                                                             : "public method",
                                      name, KindsOf(args)));
  }

  auto member = std::make_unique<Member>();
  const jobject chosen = Checked(env, java_, env->GetObjectArrayElement(candidates, best));
  member->Method = env->FromReflectedMethod(chosen);
  member->Static = what == What::Static;
  member->Name = fmt::format("{}.{}", owner, name);
  if (!constructor) {
    member->Result = Describe(
        env, static_cast<jclass>(Checked(env, java_, env->CallObjectMethod(chosen, java_.MethodGetReturnType))));
    Keep(env, member->Result);
  }
  const auto params = static_cast<jobjectArray>(Checked(
      env, java_,
      env->CallObjectMethod(chosen, constructor ? java_.ConstructorGetParameterTypes : java_.MethodGetParameterTypes)));
  java_.Check(env);
  for (std::size_t p = 0; p < args.size(); ++p) {
    TypeInfo& param = member->Params.emplace_back(Describe(
        env, static_cast<jclass>(Checked(env, java_, env->GetObjectArrayElement(params, static_cast<jsize>(p))))));
    Keep(env, param);
    const Kind kind = args[p].GetKind();
    member->TakesObjects |= kind == Kind::Handle || kind == Kind::Array;
  }
  return member;
}

std::unique_ptr<const Member> Members::ResolveField(JNIEnv* env, jclass type, What what, std::string_view name) {
  const LocalFrame frame(env, 16);
  const std::string owner = ClassName(env, type);
  const jobject field = env->CallObjectMethod(type, java_.ClassGetField, NewText(env, name));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    throw native::Failure(fmt::format("{} has no public field {}.", owner, name));
  }
  const bool isStatic = (Checked(env, java_, env->CallIntMethod(field, java_.FieldGetModifiers)) & kStatic) != 0;
  if (isStatic != (what == What::StaticField)) {
    throw native::Failure(fmt::format("The field {}.{} is {}.", owner, name, isStatic ? "static" : "not static"));
  }
  auto member = std::make_unique<Member>();
  member->Field = env->FromReflectedField(field);
  member->Static = isStatic;
  member->Name = fmt::format("{}.{}", owner, name);
  member->Result =
      Describe(env, static_cast<jclass>(Checked(env, java_, env->CallObjectMethod(field, java_.FieldGetType))));
  java_.Check(env);
  Keep(env, member->Result);
  return member;
}

int Members::Score(JNIEnv* env, const TypeInfo& type, const Value& value) const {
  const bool reference = type.Kind == TypeInfo::Reference;
  switch (value.GetKind()) {
    case Kind::Null:
      return reference ? 1 : -1;
    case Kind::Bool:
      return type.Kind == TypeInfo::Boolean ? 0 : -1;
    case Kind::Int32:
      return type.Kind == TypeInfo::Int ? 0 : -1;
    case Kind::Text:
      if (!reference || !env->IsAssignableFrom(java_.String, type.Class)) return -1;
      return env->IsSameObject(java_.String, type.Class) ? 0 : 1;
    case Kind::Handle: {
      const jobject object = Raw(value);
      if (!reference || !env->IsInstanceOf(object, type.Class)) return -1;
      const jclass own = env->GetObjectClass(object);
      const bool exact = env->IsSameObject(own, type.Class);
      env->DeleteLocalRef(own);
      return exact ? 0 : 1;
    }
    case Kind::Array: {
      if (!reference || !type.Component) return -1;
      int score = 0;
      for (const Value& item : value.As<Value::Array>()) {
        const int fit = Score(env, *type.Component, item);
        if (fit < 0) return -1;
        score = std::max(score, fit);
      }
      return score;
    }
  }
  return -1;
}

TypeInfo Members::Describe(JNIEnv* env, jclass type) const {
  TypeInfo info;
  info.Class = type;
  const std::array<std::pair<jclass, TypeInfo::Sort>, 6> primitives = {{{java_.VoidType, TypeInfo::Void},
                                                                        {java_.BooleanType, TypeInfo::Boolean},
                                                                        {java_.IntType, TypeInfo::Int},
                                                                        {java_.ByteType, TypeInfo::Byte},
                                                                        {java_.ShortType, TypeInfo::Short},
                                                                        {java_.CharType, TypeInfo::Char}}};
  info.Kind = TypeInfo::Reference;
  for (const auto& [primitive, sort] : primitives) {
    if (env->IsSameObject(type, primitive)) info.Kind = sort;
  }
  if (info.Kind == TypeInfo::Reference && Checked(env, java_, env->CallBooleanMethod(type, java_.ClassIsPrimitive))) {
    info.Kind = TypeInfo::Wide;
  }
  info.Name = ClassName(env, type);
  if (info.Kind == TypeInfo::Reference && Checked(env, java_, env->CallBooleanMethod(type, java_.ClassIsArray))) {
    const auto component =
        static_cast<jclass>(Checked(env, java_, env->CallObjectMethod(type, java_.ClassGetComponentType)));
    info.Component = std::make_shared<const TypeInfo>(Describe(env, component));
  }
  if (info.Kind != TypeInfo::Reference) info.Class = nullptr;
  return info;
}

void Members::Keep(JNIEnv* env, TypeInfo& type) {
  if (type.Class) {
    type.Class = static_cast<jclass>(env->NewGlobalRef(type.Class));
    const std::unique_lock lock(mutex_);
    kept_.push_back(type.Class);
  }
  if (type.Component) {
    auto component = std::make_shared<TypeInfo>(*type.Component);
    Keep(env, *component);
    type.Component = std::move(component);
  }
}

std::string Members::ClassName(JNIEnv* env, jclass type) const {
  const auto name = static_cast<jstring>(env->CallObjectMethod(type, java_.ClassGetName));
  if (env->ExceptionCheck() || !name) {
    env->ExceptionClear();
    return "a class";
  }
  std::string text = ToText(env, name);
  env->DeleteLocalRef(name);
  return text;
}

// Values.

jvalue Members::ToJvalue(JNIEnv* env, const TypeInfo& type, const Value& value) const {
  jvalue given{};
  switch (type.Kind) {
    case TypeInfo::Boolean:
      given.z = value.As<bool>() ? JNI_TRUE : JNI_FALSE;
      break;
    case TypeInfo::Int:
      given.i = value.As<std::int32_t>();
      break;
    default:
      given.l = ToJava(env, type, value);
      break;
  }
  return given;
}

jobject Members::ToJava(JNIEnv* env, const TypeInfo& type, const Value& value) const {
  switch (value.GetKind()) {
    case Kind::Null:
      return nullptr;
    case Kind::Bool:
      return Checked(
          env, java_,
          env->CallStaticObjectMethod(java_.Boolean, java_.BooleanValueOf, value.As<bool>() ? JNI_TRUE : JNI_FALSE));
    case Kind::Int32:
      return Checked(env, java_,
                     env->CallStaticObjectMethod(java_.Integer, java_.IntegerValueOf, value.As<std::int32_t>()));
    case Kind::Text:
      return NewText(env, value.As<std::string>());
    case Kind::Handle:
      return Raw(value);
    case Kind::Array:
      break;
  }
  if (!type.Component) throw native::Failure(fmt::format("A {} cannot take an array.", type.Name));
  const auto items = value.As<Value::Array>();
  const auto length = static_cast<jsize>(items.size());
  const TypeInfo& component = *type.Component;
  if (component.Kind == TypeInfo::Boolean) {
    const jbooleanArray array = Checked(env, java_, env->NewBooleanArray(length));
    for (jsize i = 0; i < length; ++i) {
      const jboolean item = items[static_cast<std::size_t>(i)].As<bool>() ? JNI_TRUE : JNI_FALSE;
      env->SetBooleanArrayRegion(array, i, 1, &item);
    }
    return array;
  }
  if (component.Kind == TypeInfo::Int) {
    const jintArray array = Checked(env, java_, env->NewIntArray(length));
    for (jsize i = 0; i < length; ++i) {
      const jint item = items[static_cast<std::size_t>(i)].As<std::int32_t>();
      env->SetIntArrayRegion(array, i, 1, &item);
    }
    return array;
  }
  const jobjectArray array = Checked(env, java_, env->NewObjectArray(length, component.Class, nullptr));
  for (jsize i = 0; i < length; ++i) {
    const Value& item = items[static_cast<std::size_t>(i)];
    const jobject element = ToJava(env, component, item);
    env->SetObjectArrayElement(array, i, element);
    if (item.GetKind() != Kind::Handle) env->DeleteLocalRef(element);
  }
  return array;
}

Value Members::FromJava(JNIEnv* env, jobject object) {
  if (!object) return {};
  if (env->IsInstanceOf(object, java_.String)) return ToText(env, static_cast<jstring>(object));
  const LocalFrame frame(env, 16);
  const jclass type = env->GetObjectClass(object);
  if (!Checked(env, java_, env->CallBooleanMethod(type, java_.ClassIsArray))) return host_.Keep(env, object);
  const auto component =
      static_cast<jclass>(Checked(env, java_, env->CallObjectMethod(type, java_.ClassGetComponentType)));
  const auto array = static_cast<jarray>(object);
  const auto length = static_cast<std::size_t>(env->GetArrayLength(array));
  Value::Array items;
  if (env->IsSameObject(component, java_.BooleanType)) {
    std::vector<jboolean> flags(length);
    env->GetBooleanArrayRegion(static_cast<jbooleanArray>(array), 0, static_cast<jsize>(length), flags.data());
    for (const jboolean flag : flags) items.emplace_back(flag != JNI_FALSE);
  } else if (env->IsSameObject(component, java_.IntType)) {
    std::vector<jint> numbers(length);
    env->GetIntArrayRegion(static_cast<jintArray>(array), 0, static_cast<jsize>(length), numbers.data());
    for (const jint number : numbers) items.emplace_back(std::int32_t{number});
  } else if (Checked(env, java_, env->CallBooleanMethod(component, java_.ClassIsPrimitive))) {
    return host_.Keep(env, object);
  } else {
    for (std::size_t i = 0; i < length; ++i) {
      const jobject item =
          Checked(env, java_, env->GetObjectArrayElement(static_cast<jobjectArray>(array), static_cast<jsize>(i)));
      items.push_back(FromJava(env, item));
      env->DeleteLocalRef(item);
    }
  }
  return items;
}

}  // namespace Orvalis::android::jni
