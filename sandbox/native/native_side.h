#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "orvalis/platform/native/host.h"
#include "sandbox/native/native_object.h"

namespace Orvalis::sandbox {

/// A native layer that is scripted in C++. It starts with no activity and no classes, and its objects live as long as
/// it does. As strict as a real one: a thread that is not attached cannot use it. Safe from any thread; the one that
/// makes it is the main thread.
///
///     NativeObject& agent = side.NewObject("demo.Agent").Accept({"callLogin"});
///     side.Activity().Define("getAgent", [&](std::string name) { return &agent; });
class NativeSide final : public native::Host {
 public:
  struct Counters {
    int LiveReferences = 0;
    int Attaches = 0;
    int Detaches = 0;
  };

  /// Makes one and gives it to the runtime.
  static std::shared_ptr<NativeSide> Install();

  /// Both come into being when they are first asked for here.
  NativeObject& Activity();
  NativeObject& Class(const std::string& name);

  NativeObject& NewObject(const std::string& className);

  /// From now on a missing class is a failure, not an empty answer.
  void FailOnMissingClasses();
  void RefuseAttaching(bool refuse = true);

  /// Calls a method of one of the library's proxies on a native thread, and waits for the answer.
  NativeValue CallProxy(NativeObject* proxy, std::string_view method, const std::vector<NativeValue>& args = {});

  /// Sends a message to a scene object from a native thread. It arrives in the next frame.
  void Send(std::string path, std::string method, std::string text = {});

  Counters Count() const;

  /// Each use from a thread that was not attached, of a reference that was released, and each needless detach. They
  /// fail too where they can, but the library may swallow that.
  std::vector<std::string> Misuses() const;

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

 private:
  void OnNativeThread(const std::function<void()>& work);
  bool IsAttached() const;
  void RequireAttached(std::string_view use);
  [[noreturn]] void Refuse(std::string misuse);

  native::Object Refer(NativeObject* object);
  NativeObject& Resolve(native::Ref ref);
  native::Value ForLibrary(const NativeValue& value);
  NativeValue ForScript(const native::Value& value);
  std::vector<native::Value> AllForLibrary(std::span<const NativeValue> values);
  std::vector<NativeValue> AllForScript(std::span<const native::Value> values);

  const std::thread::id mainThread_ = std::this_thread::get_id();

  mutable std::recursive_mutex mutex_;  // Guards what follows. Never held while a script or a proxy runs.
  std::deque<NativeObject> objects_;
  std::map<std::string, NativeObject*, std::less<>> classes_;
  NativeObject* activity_ = nullptr;
  std::map<native::Ref, NativeObject*> references_;
  std::uintptr_t lastReference_ = 0;
  std::set<std::thread::id> attachedThreads_;
  std::set<std::thread::id> nativeThreads_;
  std::vector<std::string> misuses_;
  int attaches_ = 0;
  int detaches_ = 0;
  bool failsOnMissingClasses_ = false;
  bool refusesAttaching_ = false;
};

}  // namespace Orvalis::sandbox
