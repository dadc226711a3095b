#include "android/jni/members.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <tuple>
#include <utility>

#include "android/host.h"
#include "android/jni/env.h"
#include "android/jni/java.h"
#include "orvalis/base/scope_exit.h"

namespace Orvalis::android::jni {
namespace {

using native::Kind;
using native::Value;

// Of java.lang.reflect.Modifier.
constexpr jint kStatic = 0x0008;
constexpr jint kFinal = 0x0010;
constexpr jint kInterface = 0x0200;
constexpr jint kAbstract = 0x0400;

// How far a conversion from Java goes: an array may hold itself, or the same array twice at each of many levels.
constexpr int kDeepest = 16;
constexpr std::size_t kMostElements = std::size_t{1} << 20;

jobject Raw(const Value& value) { return ToJobject(value.Peek<native::Object>().Raw()); }

/// Whether the kind alone cannot tell which overload takes the value: an object by its class at run time, an array by
/// what it holds.
bool ChosenAtRunTime(const Value& value) { return value.GetKind() == Kind::Handle || value.GetKind() == Kind::Array; }

bool Numeric(TypeInfo::Sort sort) { return sort >= TypeInfo::Int && sort <= TypeInfo::Double; }

constexpr std::array kLetters = {'N', 'Z', 'I', 'T', 'L', '['};  // In the order of `Kind`.

/// One letter for each kind, and for an array that of its first element that is not null.
void AppendKinds(std::string& key, const Value& value) {
  key += kLetters[static_cast<std::size_t>(value.GetKind())];
  if (value.GetKind() != Kind::Array) return;
  const auto& items = value.Peek<Value::Array>();
  const auto item = std::ranges::find_if(items, [](const Value& v) { return v.GetKind() != Kind::Null; });
  if (item == items.end()) {
    key += 'N';
  } else {
    AppendKinds(key, *item);
  }
}

std::string KindsOf(std::span<const Value> args) {
  constexpr std::array kNames = {"null", "bool", "int", "text", "object", "array"};
  std::string kinds;
  for (const Value& arg : args)
    kinds += std::string(kinds.empty() ? "" : ", ") + kNames[static_cast<int>(arg.GetKind())];
  return kinds;
}

std::string Signature(const Member& member) {
  std::string params;
  for (const TypeInfo* param : member.Params) params += (params.empty() ? "" : ",") + param->Name;
  return fmt::format("{}({})", member.Name, params);
}

}  // namespace

/// The arguments of one call, with room for them as JNI takes them, and the objects among them taken out of their
/// values once.
class CallArguments {
 public:
  explicit CallArguments(std::span<const Value> args) : args_(args) {
    if (args.size() > kInline) {
      heapConverted_ = std::make_unique<jvalue[]>(args.size());
      heapObjects_ = std::make_unique<jobject[]>(args.size());
    }
    jobject* objects = heapObjects_ ? heapObjects_.get() : objects_.data();
    for (std::size_t i = 0; i < args.size(); ++i)
      objects[i] = args[i].GetKind() == Kind::Handle ? Raw(args[i]) : nullptr;
  }

  std::span<const Value> Values() const { return args_; }
  jobject Object(std::size_t i) const { return heapObjects_ ? heapObjects_[i] : objects_[i]; }
  jvalue* Converted() { return heapConverted_ ? heapConverted_.get() : converted_.data(); }

 private:
  static constexpr std::size_t kInline = 8;  // Room for the arguments of most calls without an allocation.

  std::span<const Value> args_;
  std::array<jvalue, kInline> converted_;  // Each is set before it is used.
  std::array<jobject, kInline> objects_;
  std::unique_ptr<jvalue[]> heapConverted_;
  std::unique_ptr<jobject[]> heapObjects_;
};

namespace {

// Java's rules for the most specific method, as far as the kinds of values go.

/// Whether a `from` passes where a `to` is wanted at no cost: the same type, a subtype, or a primitive that Java
/// widens.
bool Narrower(JNIEnv* env, const TypeInfo& from, const TypeInfo& to) {
  if (from.Kind == TypeInfo::Reference || to.Kind == TypeInfo::Reference) {
    return from.Kind == to.Kind && env->IsAssignableFrom(from.Class, to.Class);
  }
  if (from.Kind == to.Kind) return true;
  switch (from.Kind) {
    case TypeInfo::Byte:
      return to.Kind == TypeInfo::Short || Numeric(to.Kind);
    case TypeInfo::Short:
    case TypeInfo::Char:
    case TypeInfo::Int:
    case TypeInfo::Long:
    case TypeInfo::Float:
      return Numeric(to.Kind) && to.Kind > std::max(from.Kind, TypeInfo::Short);
    default:
      return false;
  }
}

bool AtLeastAsSpecific(JNIEnv* env, const Member& one, const Member& other) {
  for (std::size_t p = 0; p < one.Params.size(); ++p) {
    if (!Narrower(env, *one.Params[p], *other.Params[p])) return false;
  }
  return true;
}

/// Of two that take the same types (a method and the bridge that the compiler made for it), the one that gives the
/// narrower type comes first.
bool ComesBefore(JNIEnv* env, const Member& one, const Member& other) {
  if (!AtLeastAsSpecific(env, one, other)) return false;
  if (!AtLeastAsSpecific(env, other, one)) return true;
  return Narrower(env, *one.Result, *other.Result) && !Narrower(env, *other.Result, *one.Result);
}

/// Puts the most specific first, and notes for each which later ones could rival it.
void Rank(JNIEnv* env, Overloads& overloads) {
  std::vector<Member>& all = overloads.Candidates;
  std::vector<Member> ranked;
  while (!all.empty()) {
    auto first = std::ranges::find_if(all, [&](const Member& member) {
      return std::ranges::none_of(all, [&](const Member& other) { return ComesBefore(env, other, member); });
    });
    if (first == all.end()) first = all.begin();
    ranked.push_back(std::move(*first));
    all.erase(first);
  }
  all = std::move(ranked);
  overloads.Rivals.resize(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      if (!AtLeastAsSpecific(env, all[i], all[j])) overloads.Rivals[i].push_back(j);
    }
  }
}

[[noreturn]] void ThrowAmbiguous(const Member& one, const Member& other, std::span<const Value> args) {
  throw native::Failure(fmt::format("A call with ({}) is ambiguous: both {} and {} take it.", KindsOf(args),
                                    Signature(one), Signature(other)));
}

std::atomic<std::uint64_t> lastGeneration = 0;

/// What a thread keeps for its look-ups: room for a key, and what it found last for each of some keys, which it may
/// then use without a lock. A later table has another generation, so nothing of an ended host is used.
struct Scratch {
  struct Recent {
    std::uint64_t Generation = 0;
    std::string Key;
    jclass Class = nullptr;
    const Overloads* Found = nullptr;
  };

  /// The class of the last call's target, which holds while no reference has been released since, as the value of a
  /// reference that is released may come back for another object.
  struct Target {
    std::uint64_t Generation = 0;
    std::uint64_t Releases = 0;
    jobject Object = nullptr;
    jclass Kept = nullptr;
    bool IsClass = false;
  };

  /// The overload that the last call with objects among its arguments chose, which holds for the same objects while
  /// no reference has been released since, as an object's class never changes.
  struct Choice {
    std::uint64_t Generation = 0;
    std::uint64_t Releases = 0;
    const Overloads* From = nullptr;
    std::array<jobject, 4> Objects{};
    const Member* Chosen = nullptr;
  };

  /// The member that the last call chose, which holds for a call by the same name on the same target with arguments of
  /// the same kinds, objects among them the same ones, while no reference has been released since: neither the target
  /// nor an object can be another one then. A call with an array, whose choice depends on what it holds, or with more
  /// arguments than there is room for here is not kept.
  struct Call {
    std::uint64_t Generation = 0;
    std::uint64_t Releases = 0;
    jobject Target = nullptr;
    std::string Method;  // Keeps its room, so that keeping a call of another name seldom allocates.
    std::size_t Count = 0;
    std::array<Kind, 4> Kinds{};
    std::array<jobject, 4> Objects{};
    const Member* Chosen = nullptr;

    const Member* Repeated(std::uint64_t generation, std::uint64_t releases, jobject target, std::string_view method,
                           const CallArguments& call) const {
      const std::span<const Value> args = call.Values();
      if (!Chosen || Generation != generation || Releases != releases || Target != target || Count != args.size() ||
          Method != method) {
        return nullptr;
      }
      for (std::size_t i = 0; i < args.size(); ++i) {
        if (Kinds[i] != args[i].GetKind() || Objects[i] != call.Object(i)) return nullptr;
      }
      return Chosen;
    }

    void Keep(std::uint64_t generation, std::uint64_t releases, jobject target, std::string_view method,
              const CallArguments& call, const Member& chosen) {
      const std::span<const Value> args = call.Values();
      Chosen = nullptr;
      if (args.size() > Kinds.size() ||
          std::ranges::any_of(args, [](const Value& arg) { return arg.GetKind() == Kind::Array; })) {
        return;
      }
      Generation = generation;
      Releases = releases;
      Target = target;
      Method = method;
      Count = args.size();
      for (std::size_t i = 0; i < args.size(); ++i) {
        Kinds[i] = args[i].GetKind();
        Objects[i] = call.Object(i);
      }
      Chosen = &chosen;
    }
  };

  std::array<Recent, 64> Recents;
  Target Last;
  Choice LastChoice;
  Call LastCall;
};

thread_local Scratch scratch;

// A few multiplications over the name and the kinds, which is what a look-up costs besides its calls into Java.
std::size_t SlotIndex(char what, std::string_view name, std::span<const Value> args) {
  constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15;
  std::uint64_t hash = static_cast<std::uint64_t>(static_cast<unsigned char>(what)) << 8 ^ args.size();
  for (const Value& arg : args) hash = hash << 3 ^ static_cast<std::uint64_t>(arg.GetKind());
  hash *= kSpread;
  std::size_t at = 0;
  for (; at + sizeof hash <= name.size(); at += sizeof hash) {
    std::uint64_t word = 0;
    std::memcpy(&word, name.data() + at, sizeof word);
    hash = (hash ^ word) * kSpread;
  }
  std::uint64_t rest = 0;
  if (at < name.size()) std::memcpy(&rest, name.data() + at, name.size() - at);  // An empty view may point nowhere.
  hash = (hash ^ rest) * kSpread;
  static_assert(std::tuple_size_v<decltype(Scratch::Recents)> == 64);
  return hash >> 58;  // The best mixed bits.
}

std::string KeyOf(char what, std::string_view name, std::span<const Value> args) {
  std::string key(1, what);
  for (const Value& arg : args) AppendKinds(key, arg);
  key += '\0';
  key += name;
  return key;
}

/// Whether `key` is what `KeyOf` makes of these, found without making it but for arrays.
bool IsKeyOf(std::string_view key, char what, std::string_view name, std::span<const Value> args) {
  if (key.empty() || key[0] != what) return false;
  std::size_t at = 1;
  for (const Value& arg : args) {
    if (arg.GetKind() == Kind::Array) {
      std::string kinds;
      AppendKinds(kinds, arg);
      if (key.substr(at, kinds.size()) != kinds) return false;
      at += kinds.size();
    } else {
      if (at >= key.size() || key[at] != kLetters[static_cast<std::size_t>(arg.GetKind())]) return false;
      ++at;
    }
  }
  return at < key.size() && key[at] == '\0' && key.substr(at + 1) == name;
}

}  // namespace

Members::Members(JniHost& host, const Java& java) : host_(host), java_(java), generation_(++lastGeneration) {}

void Members::Free(JNIEnv* env) {
  const std::unique_lock lock(mutex_);
  for (const auto& [identity, classes] : known_) {
    for (const auto& known : classes) env->DeleteGlobalRef(known->Class);
  }
  known_.clear();
}

// Calls.

// The most frequent call, the same as the last one on its thread, is answered from what that one chose, and makes no
// call into Java but its own. Every call deletes what it makes itself, which costs less than a frame of its own.
Value Members::Call(JNIEnv* env, jobject target, std::string_view method, std::span<const Value> args) {
  const std::uint64_t releases = JniHost::Releases().load();
  CallArguments call(args);
  Scratch::Call& last = scratch.LastCall;
  const Member* member = last.Repeated(generation_, releases, target, method, call);
  if (!member) {
    member = &Choose(env, OverloadsOf(env, target, method, args, releases), call);
    last.Keep(generation_, releases, target, method, call, *member);
  }
  std::size_t converted = 0;
  const ScopeExit deleteLocals([&] {
    for (std::size_t i = 0; i < converted; ++i) {
      const Kind kind = args[i].GetKind();
      if (kind == Kind::Text || kind == Kind::Array) env->DeleteLocalRef(call.Converted()[i].l);
    }
  });
  for (; converted < args.size(); ++converted) call.Converted()[converted] = Convert(env, *member, call, converted);
  return Invoke(env, *member, target, call.Converted());
}

// Asks Java for the class of the target only when the target is not the last one.
const Overloads& Members::OverloadsOf(JNIEnv* env, jobject target, std::string_view method, std::span<const Value> args,
                                      std::uint64_t releases) {
  Scratch::Target& last = scratch.Last;
  if (last.Generation == generation_ && last.Object == target && last.Releases == releases) {
    if (const Overloads* found = Recent(env, last.Kept, last.IsClass ? What::Static : What::Instance, method, args)) {
      return *found;
    }
  }
  const jclass own = env->GetObjectClass(target);
  const ScopeExit deleteOwn([&] { env->DeleteLocalRef(own); });
  jclass kept = nullptr;
  bool isClass = false;
  // No instance's class is java.lang.Class, so a choice that was made for an instance's class tells that the target is
  // no class.
  const Overloads* found = Recent(env, own, What::Instance, method, args, &kept);
  if (!found) {
    isClass = env->IsSameObject(own, java_.Class);  // No class extends java.lang.Class.
    found = &Find(env, isClass ? static_cast<jclass>(target) : own, isClass ? What::Static : What::Instance, method,
                  args, &kept);
  }
  last = {generation_, releases, target, kept, isClass};
  return *found;
}

jobject Members::Construct(JNIEnv* env, jobject type, std::span<const Value> args) {
  if (!env->IsInstanceOf(type, java_.Class)) {
    const jclass own = env->GetObjectClass(type);
    throw native::Failure(fmt::format("A {} is no class, and so cannot make an object.", ClassName(env, own)));
  }
  const auto made = static_cast<jclass>(type);
  CallArguments call(args);
  const Member& member = Choose(env, Find(env, made, What::Constructor, "<init>", args), call);
  for (std::size_t i = 0; i < args.size(); ++i) call.Converted()[i] = Convert(env, member, call, i);
  const jobject object = env->NewObjectA(made, member.Method, call.Converted());
  java_.Check(env);
  return object;
}

jvalue Members::Convert(JNIEnv* env, const Member& member, const CallArguments& call, std::size_t i) const {
  if (!call.Object(i)) return ToJvalue(env, *member.Params[i], call.Values()[i]);
  jvalue given{};
  given.l = call.Object(i);
  return given;
}

Value Members::Invoke(JNIEnv* env, const Member& member, jobject target, const jvalue* values) {
  const auto type = static_cast<jclass>(target);
  const auto check = [&](auto result) {
    java_.Check(env);
    return result;
  };
  const bool isStatic = member.Static;
  switch (member.Result->Kind) {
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
    case TypeInfo::Long:
    case TypeInfo::Float:
    case TypeInfo::Double:
      break;
  }
  throw native::Failure(fmt::format("{} gives a {}, which no value here can hold.", member.Name, member.Result->Name));
}

// Fields.

Value Members::Get(JNIEnv* env, jobject target, std::string_view field) {
  const jclass own = env->GetObjectClass(target);
  const bool isClass = env->IsSameObject(own, java_.Class);
  const jclass type = isClass ? static_cast<jclass>(target) : own;
  const Member& member = Find(env, type, isClass ? What::StaticField : What::InstanceField, field, {}).Candidates[0];
  const jfieldID id = member.Field;
  const bool isStatic = member.Static;
  switch (member.Result->Kind) {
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
    default:
      break;
  }
  throw native::Failure(fmt::format("{} is a {}, which no value here can hold.", member.Name, member.Result->Name));
}

void Members::Set(JNIEnv* env, jobject target, std::string_view field, const Value& value) {
  const jclass own = env->GetObjectClass(target);
  const bool isClass = env->IsSameObject(own, java_.Class);
  const jclass type = isClass ? static_cast<jclass>(target) : own;
  const Member& member = Find(env, type, isClass ? What::StaticField : What::InstanceField, field, {}).Candidates[0];
  if (member.Final) throw native::Failure(fmt::format("{} is final, so it cannot be set.", member.Name));
  if (!Accepts(env, *member.Result, value)) {
    throw native::Failure(fmt::format("{} is a {}, which cannot take {}.", member.Name, member.Result->Name,
                                      KindsOf(std::span(&value, 1))));
  }
  const jvalue given = ToJvalue(env, *member.Result, value);
  const jfieldID id = member.Field;
  const bool isStatic = member.Static;
  switch (member.Result->Kind) {
    case TypeInfo::Boolean:
      isStatic ? env->SetStaticBooleanField(type, id, given.z) : env->SetBooleanField(target, id, given.z);
      break;
    case TypeInfo::Int:
      isStatic ? env->SetStaticIntField(type, id, given.i) : env->SetIntField(target, id, given.i);
      break;
    case TypeInfo::Long:
      isStatic ? env->SetStaticLongField(type, id, given.j) : env->SetLongField(target, id, given.j);
      break;
    case TypeInfo::Float:
      isStatic ? env->SetStaticFloatField(type, id, given.f) : env->SetFloatField(target, id, given.f);
      break;
    case TypeInfo::Double:
      isStatic ? env->SetStaticDoubleField(type, id, given.d) : env->SetDoubleField(target, id, given.d);
      break;
    default:
      isStatic ? env->SetStaticObjectField(type, id, given.l) : env->SetObjectField(target, id, given.l);
      break;
  }
  java_.Check(env);
}

void Members::RequireStatic(JNIEnv* env, jclass type, std::string_view field) {
  Find(env, type, What::StaticField, field, {});
}

// Choosing.

const Member& Members::Choose(JNIEnv* env, const Overloads& overloads, const CallArguments& call) const {
  if (!overloads.AtRunTime) return overloads.Candidates.front();
  // A call with the same objects as the last one, the most frequent case, is answered without asking Java. Arrays are
  // checked item by item each time.
  const std::span<const Value> args = call.Values();
  Scratch::Choice& last = scratch.LastChoice;
  const std::uint64_t releases = JniHost::Releases().load();
  const bool memorable = args.size() <= last.Objects.size() &&
                         std::ranges::none_of(args, [](const Value& arg) { return arg.GetKind() == Kind::Array; });
  const auto sameObjects = [&] {
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (last.Objects[i] != call.Object(i)) return false;
    }
    return true;
  };
  if (memorable && last.Generation == generation_ && last.Releases == releases && last.From == &overloads &&
      sameObjects()) {
    return *last.Chosen;
  }

  const std::vector<Member>& all = overloads.Candidates;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!Applies(env, all[i], call)) continue;
    // Those before it took nothing, and those that it is more specific than lose to it.
    for (const std::size_t rival : overloads.Rivals[i]) {
      if (Applies(env, all[rival], call)) ThrowAmbiguous(all[i], all[rival], call.Values());
    }
    if (memorable) {
      last = {generation_, releases, &overloads, {}, &all[i]};
      for (std::size_t a = 0; a < args.size(); ++a) last.Objects[a] = call.Object(a);
    }
    return all[i];
  }
  throw native::Failure(overloads.NoneTakes);
}

bool Members::Applies(JNIEnv* env, const Member& member, const CallArguments& call) const {
  const std::span<const Value> args = call.Values();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (const jobject object = call.Object(i)) {
      if (!env->IsInstanceOf(object, member.Params[i]->Class)) return false;
    } else if (args[i].GetKind() == Kind::Array && !Accepts(env, *member.Params[i], args[i])) {
      return false;
    }
  }
  return true;
}

const Overloads* Members::Recent(JNIEnv* env, jclass type, What what, std::string_view name,
                                 std::span<const Value> args, jclass* kept) const {
  // The key leaves the class out, and the slots tell the classes apart by identity: a call into Java for a hash of the
  // class would cost as much as the call itself.
  const Scratch::Recent& slot = scratch.Recents[SlotIndex(static_cast<char>(what), name, args)];
  if (slot.Generation != generation_ || !IsKeyOf(slot.Key, static_cast<char>(what), name, args)) return nullptr;
  // The classes that are kept are one reference each, so the same reference is the same class.
  if (slot.Class != type && !env->IsSameObject(slot.Class, type)) return nullptr;
  if (kept) *kept = slot.Class;
  return slot.Found;
}

const Overloads& Members::Find(JNIEnv* env, jclass type, What what, std::string_view name, std::span<const Value> args,
                               jclass* kept) {
  if (const Overloads* found = Recent(env, type, what, name, args, kept)) return *found;
  std::string key = KeyOf(static_cast<char>(what), name, args);
  const auto [found, keptClass] = FindShared(env, type, what, name, args, key);
  // Java may have called back into the library while the member was resolved, and this thread may have looked up
  // others, so the slot is found again.
  scratch.Recents[SlotIndex(static_cast<char>(what), name, args)] = {generation_, std::move(key), keptClass, found};
  if (kept) *kept = keptClass;
  return *found;
}

std::pair<const Overloads*, jclass> Members::FindShared(JNIEnv* env, jclass type, What what, std::string_view name,
                                                        std::span<const Value> args, const std::string& key) {
  const jint identity = IdentityOf(env, type);
  {
    const std::shared_lock lock(mutex_);
    if (const Known* known = Lookup(env, identity, type)) {
      if (const auto entry = known->Found.find(std::string_view(key)); entry != known->Found.end()) {
        return {entry->second.get(), known->Class};
      }
    }
  }
  std::unique_ptr<const Overloads> resolved = what == What::InstanceField || what == What::StaticField
                                                  ? ResolveField(env, type, what, name)
                                                  : Resolve(env, type, what, name, args);
  const std::unique_lock lock(mutex_);
  Known& known = Enter(env, identity, type);
  // Another thread may have resolved the same meanwhile. Its choice stays, since that thread may be using it.
  return {known.Found.try_emplace(key, std::move(resolved)).first->second.get(), known.Class};
}

std::unique_ptr<const Overloads> Members::Resolve(JNIEnv* env, jclass type, What what, std::string_view name,
                                                  std::span<const Value> args) {
  const LocalFrame frame(env, 32);
  const bool constructor = what == What::Constructor;
  const auto candidates = static_cast<jobjectArray>(Checked(
      env, java_, env->CallObjectMethod(type, constructor ? java_.ClassGetConstructors : java_.ClassGetMethods)));
  const std::string owner = ClassName(env, type);
  const bool atRunTime = std::ranges::any_of(args, ChosenAtRunTime);
  if (constructor) {
    const jint modifiers = Checked(env, java_, env->CallIntMethod(type, java_.ClassGetModifiers));
    if ((modifiers & (kInterface | kAbstract)) != 0) {
      throw native::Failure(fmt::format("{} is {}, so it has no objects of its own.", owner,
                                        (modifiers & kInterface) != 0 ? "an interface" : "abstract"));
    }
  }

  auto overloads = std::make_unique<Overloads>();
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

    Member member;
    bool takes = true;
    for (std::size_t p = 0; p < args.size() && takes; ++p) {
      const auto param =
          static_cast<jclass>(Checked(env, java_, env->GetObjectArrayElement(params, static_cast<jsize>(p))));
      const TypeInfo& info = *member.Params.emplace_back(&Describe(env, param));
      // What only the run time can tell is checked at each call.
      switch (args[p].GetKind()) {
        case Kind::Handle:
          takes = info.Kind == TypeInfo::Reference;
          break;
        case Kind::Array:
          takes = info.Component != nullptr;
          break;
        default:
          takes = Accepts(env, info, args[p]);
          break;
      }
    }
    if (!takes) continue;

    member.Static = what == What::Static;
    member.Name = fmt::format("{}.{}", owner, name);
    member.Result =
        &Describe(env, constructor ? java_.VoidType
                                   : static_cast<jclass>(Checked(
                                         env, java_, env->CallObjectMethod(candidate, java_.MethodGetReturnType))));
    // By name and signature, since only these look-ups promise to initialise the class first, on every VM. Its static
    // initialiser may throw.
    std::string signature = "(";
    for (const TypeInfo* param : member.Params) signature += param->Descriptor;
    signature += ')' + member.Result->Descriptor;
    const std::string methodName(name);
    const std::string jniName = ModifiedUtf8(methodName), jniSignature = ModifiedUtf8(signature);
    member.Method = what == What::Static ? env->GetStaticMethodID(type, jniName.c_str(), jniSignature.c_str())
                                         : env->GetMethodID(type, jniName.c_str(), jniSignature.c_str());
    java_.Check(env);
    if (!member.Method) throw native::Failure(fmt::format("The Java VM has no method ID for {}.", Signature(member)));
    overloads->Candidates.push_back(std::move(member));
  }

  overloads->NoneTakes = fmt::format("{} has no {} {} that takes ({}).", owner,
                                     constructor            ? "public constructor"
                                     : what == What::Static ? "public static method"
                                                            : "public method",
                                     name, KindsOf(args));
  if (overloads->Candidates.empty()) throw native::Failure(overloads->NoneTakes);
  Rank(env, *overloads);
  overloads->AtRunTime = atRunTime;
  if (!atRunTime) {
    // Every candidate takes the arguments, so the first is the choice unless another rivals it.
    if (!overloads->Rivals.front().empty()) {
      ThrowAmbiguous(overloads->Candidates.front(), overloads->Candidates[overloads->Rivals.front().front()], args);
    }
    overloads->Candidates.resize(1);
    overloads->Rivals.resize(1);
  }
  return overloads;
}

std::unique_ptr<const Overloads> Members::ResolveField(JNIEnv* env, jclass type, What what, std::string_view name) {
  const LocalFrame frame(env, 16);
  const std::string owner = ClassName(env, type);
  const jobject field = env->CallObjectMethod(type, java_.ClassGetField, ToJavaText(env, java_, name));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    throw native::Failure(fmt::format("{} has no public field {}.", owner, name));
  }
  const jint modifiers = Checked(env, java_, env->CallIntMethod(field, java_.FieldGetModifiers));
  const bool isStatic = (modifiers & kStatic) != 0;
  if (isStatic != (what == What::StaticField)) {
    throw native::Failure(fmt::format("The field {}.{} is {}.", owner, name, isStatic ? "static" : "not static"));
  }
  Member member;
  member.Static = isStatic;
  member.Final = (modifiers & kFinal) != 0;
  member.Name = fmt::format("{}.{}", owner, name);
  member.Result =
      &Describe(env, static_cast<jclass>(Checked(env, java_, env->CallObjectMethod(field, java_.FieldGetType))));
  // By name and type, as for methods.
  const std::string fieldName(name);
  const std::string jniName = ModifiedUtf8(fieldName), jniType = ModifiedUtf8(member.Result->Descriptor);
  member.Field = isStatic ? env->GetStaticFieldID(type, jniName.c_str(), jniType.c_str())
                          : env->GetFieldID(type, jniName.c_str(), jniType.c_str());
  java_.Check(env);
  if (!member.Field) throw native::Failure(fmt::format("The Java VM has no field ID for {}.", member.Name));
  auto overloads = std::make_unique<Overloads>();
  overloads->Candidates.push_back(std::move(member));
  overloads->Rivals.resize(1);
  return overloads;
}

bool Members::Accepts(JNIEnv* env, const TypeInfo& type, const Value& value, bool boxing) const {
  const bool reference = type.Kind == TypeInfo::Reference;
  switch (value.GetKind()) {
    case Kind::Null:
      return reference;
    case Kind::Bool:
      return type.Kind == TypeInfo::Boolean ||
             (boxing && reference && env->IsAssignableFrom(java_.Boolean, type.Class));
    case Kind::Int32:
      return Numeric(type.Kind) || (boxing && reference && env->IsAssignableFrom(java_.Integer, type.Class));
    case Kind::Text:
      return reference && env->IsAssignableFrom(java_.String, type.Class);
    case Kind::Handle:
      return reference && env->IsInstanceOf(Raw(value), type.Class);
    case Kind::Array: {
      if (!type.Component) return false;
      const TypeInfo& component = *type.Component;
      return std::ranges::all_of(value.Peek<Value::Array>(), [&](const Value& item) {
        // An array takes its elements as they are: a list of numbers is an int[], never a long[].
        switch (component.Kind) {
          case TypeInfo::Reference:
            return Accepts(env, component, item, boxing);
          case TypeInfo::Boolean:
            return item.GetKind() == Kind::Bool;
          case TypeInfo::Int:
            return item.GetKind() == Kind::Int32;
          default:
            return false;
        }
      });
    }
  }
  return false;
}

// The classes.

jint Members::IdentityOf(JNIEnv* env, jclass type) const {
  const jint identity = env->CallStaticIntMethod(java_.System, java_.IdentityHashCode, type);
  java_.Check(env);
  return identity;
}

Members::Known* Members::Lookup(JNIEnv* env, jint identity, jclass type) const {
  const auto found = known_.find(identity);
  if (found == known_.end()) return nullptr;
  for (const auto& known : found->second) {
    if (env->IsSameObject(known->Class, type)) return known.get();
  }
  return nullptr;
}

Members::Known& Members::Enter(JNIEnv* env, jint identity, jclass type) {
  if (Known* known = Lookup(env, identity, type)) return *known;
  auto& known = known_[identity].emplace_back(std::make_unique<Known>());
  known->Class = static_cast<jclass>(env->NewGlobalRef(type));
  return *known;
}

const TypeInfo& Members::Describe(JNIEnv* env, jclass type) {
  const jint identity = IdentityOf(env, type);
  {
    const std::shared_lock lock(mutex_);
    if (const Known* known = Lookup(env, identity, type); known && known->Type) return *known->Type;
  }
  auto info = std::make_unique<TypeInfo>();
  const std::array<std::pair<jclass, TypeInfo::Sort>, 9> primitives = {{{java_.VoidType, TypeInfo::Void},
                                                                        {java_.BooleanType, TypeInfo::Boolean},
                                                                        {java_.ByteType, TypeInfo::Byte},
                                                                        {java_.CharType, TypeInfo::Char},
                                                                        {java_.ShortType, TypeInfo::Short},
                                                                        {java_.IntType, TypeInfo::Int},
                                                                        {java_.LongType, TypeInfo::Long},
                                                                        {java_.FloatType, TypeInfo::Float},
                                                                        {java_.DoubleType, TypeInfo::Double}}};
  info->Kind = TypeInfo::Reference;
  for (const auto& [primitive, sort] : primitives) {
    if (env->IsSameObject(type, primitive)) info->Kind = sort;
  }
  info->Name = ClassName(env, type);
  constexpr std::string_view kLettersOfSorts = "VZBCSIJFD";  // In the order of `TypeInfo::Sort`.
  if (info->Kind != TypeInfo::Reference) {
    info->Descriptor = kLettersOfSorts[info->Kind];
  } else {
    info->Descriptor = info->Name;
    std::ranges::replace(info->Descriptor, '.', '/');
    if (!info->Descriptor.starts_with('[')) info->Descriptor = 'L' + info->Descriptor + ';';
  }
  if (info->Kind == TypeInfo::Reference && Checked(env, java_, env->CallBooleanMethod(type, java_.ClassIsArray))) {
    const auto component =
        static_cast<jclass>(Checked(env, java_, env->CallObjectMethod(type, java_.ClassGetComponentType)));
    const ScopeExit deleteComponent([&] { env->DeleteLocalRef(component); });
    info->Component = &Describe(env, component);
  }
  const std::unique_lock lock(mutex_);
  Known& known = Enter(env, identity, type);
  if (!known.Type) {
    info->Class = known.Class;
    known.Type = std::move(info);
  }
  return *known.Type;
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
    case TypeInfo::Long:
      given.j = value.As<std::int32_t>();
      break;
    case TypeInfo::Float:
      given.f = static_cast<jfloat>(value.As<std::int32_t>());
      break;
    case TypeInfo::Double:
      given.d = value.As<std::int32_t>();
      break;
    case TypeInfo::Reference:
      given.l = ToJava(env, type, value);
      break;
    default:
      throw native::Failure(fmt::format("A {} cannot take {}.", type.Name, KindsOf(std::span(&value, 1))));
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
    case Kind::Int32: {
      // Boxed as the type wants it: a Java method that gives a long may answer with an int.
      jvalue number{};
      switch (type.Kind) {
        case TypeInfo::Long:
          number.j = value.As<std::int32_t>();
          return Checked(env, java_, env->CallStaticObjectMethodA(java_.Long, java_.LongValueOf, &number));
        case TypeInfo::Float:
          number.f = static_cast<jfloat>(value.As<std::int32_t>());
          return Checked(env, java_, env->CallStaticObjectMethodA(java_.Float, java_.FloatValueOf, &number));
        case TypeInfo::Double:
          number.d = value.As<std::int32_t>();
          return Checked(env, java_, env->CallStaticObjectMethodA(java_.Double, java_.DoubleValueOf, &number));
        default:
          number.i = value.As<std::int32_t>();
          return Checked(env, java_, env->CallStaticObjectMethodA(java_.Integer, java_.IntegerValueOf, &number));
      }
    }
    case Kind::Text:
      return ToJavaText(env, java_, value.Peek<std::string>());
    case Kind::Handle:
      return Raw(value);
    case Kind::Array:
      return NewArray(env, type, value.Peek<Value::Array>());
  }
  return nullptr;
}

jobject Members::NewArray(JNIEnv* env, const TypeInfo& type, const Value::Array& items) const {
  if (!type.Component) throw native::Failure(fmt::format("A {} cannot take an array.", type.Name));
  const auto length = static_cast<jsize>(items.size());
  const TypeInfo& component = *type.Component;
  switch (component.Kind) {
    case TypeInfo::Boolean: {
      std::vector<jboolean> flags;
      for (const Value& item : items) flags.push_back(item.As<bool>() ? JNI_TRUE : JNI_FALSE);
      const jbooleanArray array = Checked(env, java_, env->NewBooleanArray(length));
      env->SetBooleanArrayRegion(array, 0, length, flags.data());
      return array;
    }
    case TypeInfo::Int: {
      std::vector<jint> numbers;
      for (const Value& item : items) numbers.push_back(item.As<std::int32_t>());
      const jintArray array = Checked(env, java_, env->NewIntArray(length));
      env->SetIntArrayRegion(array, 0, length, numbers.data());
      return array;
    }
    // No value is one of these, so only an empty array passes for them.
    case TypeInfo::Byte:
      return Checked(env, java_, env->NewByteArray(length));
    case TypeInfo::Char:
      return Checked(env, java_, env->NewCharArray(length));
    case TypeInfo::Short:
      return Checked(env, java_, env->NewShortArray(length));
    case TypeInfo::Long:
      return Checked(env, java_, env->NewLongArray(length));
    case TypeInfo::Float:
      return Checked(env, java_, env->NewFloatArray(length));
    case TypeInfo::Double:
      return Checked(env, java_, env->NewDoubleArray(length));
    case TypeInfo::Void:
      break;
    case TypeInfo::Reference: {
      const jobjectArray array = Checked(env, java_, env->NewObjectArray(length, component.Class, nullptr));
      // The array reaches the caller only whole: an element that fails takes it along.
      bool whole = false;
      const ScopeExit deleteUnlessWhole([&] {
        if (!whole) env->DeleteLocalRef(array);
      });
      for (jsize i = 0; i < length; ++i) {
        const Value& item = items[static_cast<std::size_t>(i)];
        const jobject element = ToJava(env, component, item);
        env->SetObjectArrayElement(array, i, element);
        if (item.GetKind() != Kind::Handle) env->DeleteLocalRef(element);
        java_.Check(env);
      }
      whole = true;
      return array;
    }
  }
  throw native::Failure(fmt::format("A {} cannot take an array.", type.Name));
}

Value Members::FromJava(JNIEnv* env, jobject object) {
  std::size_t room = kMostElements;
  return FromJava(env, object, 0, room);
}

Value Members::FromJava(JNIEnv* env, jobject object, int depth, std::size_t& room) {
  if (!object) return {};
  if (env->IsInstanceOf(object, java_.String)) return ToText(env, static_cast<jstring>(object));
  const LocalFrame frame(env, 16);
  const jclass type = env->GetObjectClass(object);
  if (!Checked(env, java_, env->CallBooleanMethod(type, java_.ClassIsArray))) return host_.Keep(env, object);
  const auto component =
      static_cast<jclass>(Checked(env, java_, env->CallObjectMethod(type, java_.ClassGetComponentType)));
  const bool ofFlags = env->IsSameObject(component, java_.BooleanType);
  const bool ofNumbers = env->IsSameObject(component, java_.IntType);
  // The other primitive arrays come whole, as objects, and count against no limit: a file of megabytes passes.
  if (!ofFlags && !ofNumbers && Checked(env, java_, env->CallBooleanMethod(component, java_.ClassIsPrimitive))) {
    return host_.Keep(env, object);
  }
  const auto array = static_cast<jarray>(object);
  const auto length = static_cast<std::size_t>(env->GetArrayLength(array));
  if (depth == kDeepest) throw native::Failure(fmt::format("An array from Java nests more than {} deep.", kDeepest));
  if (length > room) {
    throw native::Failure(fmt::format("An array from Java holds more than {} elements.", kMostElements));
  }
  room -= length;
  Value::Array items;
  if (ofFlags) {
    std::vector<jboolean> flags(length);
    env->GetBooleanArrayRegion(static_cast<jbooleanArray>(array), 0, static_cast<jsize>(length), flags.data());
    for (const jboolean flag : flags) items.emplace_back(flag != JNI_FALSE);
  } else if (ofNumbers) {
    std::vector<jint> values(length);
    env->GetIntArrayRegion(static_cast<jintArray>(array), 0, static_cast<jsize>(length), values.data());
    for (const jint number : values) items.emplace_back(std::int32_t{number});
  } else {
    for (std::size_t i = 0; i < length; ++i) {
      const jobject item =
          Checked(env, java_, env->GetObjectArrayElement(static_cast<jobjectArray>(array), static_cast<jsize>(i)));
      items.push_back(FromJava(env, item, depth + 1, room));
      env->DeleteLocalRef(item);
    }
  }
  return items;
}

}  // namespace Orvalis::android::jni
