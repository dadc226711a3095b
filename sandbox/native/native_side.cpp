#include "sandbox/native/native_side.h"

#include <fmt/core.h>

#include <future>

#include "orvalis/base/scope_exit.h"

namespace Orvalis::sandbox {
namespace {

using native::Kind;
using native::Object;
using native::Ref;
using native::Value;

/// For the kinds that hold no object, and so are the same on both sides.
template <class To, class From>
To CopyPlain(const From& value) {
  if (value.GetKind() == Kind::Bool) return value.template As<bool>();
  if (value.GetKind() == Kind::Int32) return value.template As<std::int32_t>();
  return value.template As<std::optional<std::string>>();
}

}  // namespace

std::shared_ptr<NativeSide> NativeSide::Install() {
  auto side = std::make_shared<NativeSide>();
  native::Install(side);
  return side;
}

// Scripting.

NativeObject& NativeSide::Activity() {
  const std::scoped_lock lock(mutex_);
  if (!activity_) activity_ = &NewObject("sandbox.Activity");
  return *activity_;
}

NativeObject& NativeSide::Class(const std::string& name) {
  const std::scoped_lock lock(mutex_);
  NativeObject*& known = classes_[name];
  if (!known) known = &objects_.emplace_back(name, nullptr);
  return *known;
}

NativeObject& NativeSide::NewObject(const std::string& className) {
  const std::scoped_lock lock(mutex_);
  return objects_.emplace_back(className, &Class(className));
}

void NativeSide::FailOnMissingClasses() {
  const std::scoped_lock lock(mutex_);
  failsOnMissingClasses_ = true;
}

void NativeSide::RefuseAttaching(bool refuse) {
  const std::scoped_lock lock(mutex_);
  refusesAttaching_ = refuse;
}

NativeValue NativeSide::CallProxy(NativeObject* proxy, std::string_view method, const std::vector<NativeValue>& args) {
  if (!proxy) throw native::Failure(fmt::format("There is no proxy for {}.", method));
  NativeValue answer;
  OnNativeThread([&] { answer = proxy->Invoke(method, args); });
  return answer;
}

void NativeSide::Send(std::string path, std::string method, std::string text) {
  OnNativeThread([&] { native::DeliverMessage(std::move(path), std::move(method), std::move(text)); });
}

NativeSide::Counters NativeSide::Count() const {
  const std::scoped_lock lock(mutex_);
  return {static_cast<int>(references_.size()), attaches_, detaches_};
}

std::vector<std::string> NativeSide::Misuses() const {
  const std::scoped_lock lock(mutex_);
  return misuses_;
}

// What the library calls.

Object NativeSide::CurrentActivity() {
  const std::scoped_lock lock(mutex_);
  RequireAttached("currentActivity");
  return Refer(activity_);
}

Object NativeSide::FindClass(std::string_view name) {
  const std::scoped_lock lock(mutex_);
  RequireAttached(name);
  if (const auto found = classes_.find(name); found != classes_.end()) return Refer(found->second);
  if (failsOnMissingClasses_) throw native::Failure(fmt::format("The class {} was not found.", name));
  return {};
}

Object NativeSide::ClassOf(Ref object) {
  RequireAttached("a class look-up");
  return Refer(Resolve(object).Class());
}

Object NativeSide::Construct(Ref nativeClass, std::span<const Value> args) {
  return Call(nativeClass, NativeObject::kConstructor, args).As<Object>();
}

Object NativeSide::MakeProxy(std::string_view interfaceName, ProxyHandler handler) {
  RequireAttached(interfaceName);
  auto answer = [this, handler = std::move(handler)](std::string_view method, std::span<const NativeValue> args) {
    return ForScript(handler(method, AllForLibrary(args)));
  };
  const std::string name(interfaceName);
  const std::scoped_lock lock(mutex_);
  return Refer(&objects_.emplace_back(name, &Class(name), std::move(answer)));
}

Value NativeSide::Call(Ref target, std::string_view method, std::span<const Value> args) {
  RequireAttached(method);
  return ForLibrary(Resolve(target).Invoke(method, AllForScript(args)));
}

Value NativeSide::GetField(Ref target, std::string_view field) {
  RequireAttached(field);
  return ForLibrary(Resolve(target).Field(field));
}

void NativeSide::SetField(Ref target, std::string_view field, const Value& value) {
  RequireAttached(field);
  NativeObject& object = Resolve(target);
  object.Field(field);  // Only a script can make a field.
  object.SetField(std::string(field), ForScript(value));
}

void NativeSide::Release(Ref ref) noexcept {
  const std::scoped_lock lock(mutex_);
  if (!IsAttached()) {
    misuses_.emplace_back("A thread that is not attached released a reference.");
  } else if (references_.erase(ref) == 0) {
    misuses_.emplace_back("A reference was released twice.");
  }
}

// Threads.

bool NativeSide::AttachThread() {
  const std::scoped_lock lock(mutex_);
  if (IsAttached()) return false;
  if (refusesAttaching_) throw native::Failure("The thread could not be attached.");
  attachedThreads_.insert(std::this_thread::get_id());
  ++attaches_;
  return true;
}

void NativeSide::DetachThread() noexcept {
  const std::scoped_lock lock(mutex_);
  ++detaches_;
  if (attachedThreads_.erase(std::this_thread::get_id()) == 0) {
    misuses_.emplace_back("A thread was detached that the library had not attached.");
  }
}

bool NativeSide::IsAttached() const {
  const std::thread::id id = std::this_thread::get_id();
  const std::scoped_lock lock(mutex_);
  return id == mainThread_ || attachedThreads_.contains(id) || nativeThreads_.contains(id);
}

void NativeSide::RequireAttached(std::string_view use) {
  if (!IsAttached()) Refuse(fmt::format("A thread that is not attached asked for {}.", use));
}

void NativeSide::Refuse(std::string misuse) {
  const std::scoped_lock lock(mutex_);
  misuses_.push_back(misuse);
  throw native::Failure(std::move(misuse));
}

void NativeSide::OnNativeThread(const std::function<void()>& work) {
  std::async(std::launch::async, [&] {
    std::unique_lock lock(mutex_);
    const auto entry = nativeThreads_.insert(std::this_thread::get_id()).first;
    lock.unlock();
    const ScopeExit leave([&] {
      lock.lock();
      nativeThreads_.erase(entry);
    });
    work();
  }).get();
}

// References, and values on their way across.

Object NativeSide::Refer(NativeObject* object) {
  if (!object) return {};
  const std::scoped_lock lock(mutex_);
  const Ref ref{++lastReference_};
  references_.emplace(ref, object);
  return Adopt(ref);
}

NativeObject& NativeSide::Resolve(Ref ref) {
  const std::scoped_lock lock(mutex_);
  const auto found = references_.find(ref);
  if (found == references_.end()) Refuse("A reference was used after its release.");
  return *found->second;
}

Value NativeSide::ForLibrary(const NativeValue& value) {
  if (value.GetKind() == Kind::Handle) return Refer(value.As<NativeObject*>());
  if (value.GetKind() == Kind::Array) return AllForLibrary(value.As<NativeValue::Array>());
  return CopyPlain<Value>(value);
}

NativeValue NativeSide::ForScript(const Value& value) {
  if (value.GetKind() == Kind::Handle) return &Resolve(value.As<Object>().Raw());
  if (value.GetKind() == Kind::Array) return AllForScript(value.As<Value::Array>());
  return CopyPlain<NativeValue>(value);
}

std::vector<Value> NativeSide::AllForLibrary(std::span<const NativeValue> values) {
  std::vector<Value> converted;
  for (const NativeValue& value : values) converted.push_back(ForLibrary(value));
  return converted;
}

std::vector<NativeValue> NativeSide::AllForScript(std::span<const Value> values) {
  std::vector<NativeValue> converted;
  for (const Value& value : values) converted.push_back(ForScript(value));
  return converted;
}

}  // namespace Orvalis::sandbox
