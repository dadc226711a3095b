#include "orvalis/native_bridge/logs/logcat_listener.h"

#include "orvalis/native_bridge/reflection/internal/native_class.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/native/attach.h"

namespace CoreKit::Util {
namespace {

using namespace Orvalis;

constexpr std::string_view kCollectorClass = "com.orvalis.logcollector.LogCollector";
constexpr std::string_view kListenerInterface = "com.orvalis.logcollector.LogListener";

}  // namespace

LogcatListener::~LogcatListener() {
  onLine_->Clear();
  try {
    Stop();
  } catch (const std::exception& error) {
    console::Exception(error);
  }
}

bool LogcatListener::canReadFromLogcat() {
  const native::AttachScope attached;
  return (nativeObject_ || FindNativeClass(kCollectorClass)) && NativeObject().Call<bool>("canReadFromLogcat");
}

void LogcatListener::Start(const std::optional<std::string>& arguments) {
  const native::AttachScope attached;
  const native::Method onLogReceived("OnLogReceived", [onLine = onLine_](std::string log) { onLine->Raise(log); });
  NativeObject().Call("Start", native::MakeProxy(kListenerInterface, {onLogReceived}), arguments);
}

void LogcatListener::Stop() {
  if (!nativeObject_) return;
  const native::AttachScope attached;
  nativeObject_.Call("Stop");
}

const native::Object& LogcatListener::NativeObject() {
  if (!nativeObject_) nativeObject_ = native::Class::Require(kCollectorClass).New();
  return nativeObject_;
}

}  // namespace CoreKit::Util
