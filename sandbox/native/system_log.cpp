#include "sandbox/native/system_log.h"

#include <map>
#include <mutex>

namespace Orvalis::sandbox {
namespace {

constexpr const char* kCollectorClass = "com.orvalis.logcollector.LogCollector";
constexpr const char* kListenerInterface = "com.orvalis.logcollector.LogListener";

}  // namespace

struct SystemLog::Listeners {
  void Start(const NativeObject* collector, NativeObject* listener) {
    if (!listener || listener->ClassName() != kListenerInterface) throw native::Failure("That is no log listener.");
    const std::scoped_lock lock(mutex);
    byCollector[collector] = listener;
  }

  void Stop(const NativeObject* collector) {
    const std::scoped_lock lock(mutex);
    byCollector.erase(collector);
  }

  auto Snapshot() {
    const std::scoped_lock lock(mutex);
    return byCollector;
  }

  std::mutex mutex;
  std::map<const NativeObject*, NativeObject*> byCollector;
};

SystemLog::SystemLog(NativeSide& side, bool isReadable) : side_(side), listeners_(std::make_shared<Listeners>()) {
  side.Class(kCollectorClass).Define(NativeObject::kConstructor, [&side, isReadable, listeners = listeners_] {
    NativeObject* collector = &side.NewObject(kCollectorClass);
    collector->Define("canReadFromLogcat", [=] { return isReadable; })
        .Define("Start", [=](NativeObject* listener, std::string) { listeners->Start(collector, listener); })
        .Define("Stop", [=] { listeners->Stop(collector); });
    return collector;
  });
}

void SystemLog::Write(const std::string& line) {
  for (const auto& [collector, listener] : listeners_->Snapshot()) side_.CallProxy(listener, "OnLogReceived", {line});
}

int SystemLog::Readers() const { return static_cast<int>(listeners_->Snapshot().size()); }

}  // namespace Orvalis::sandbox
