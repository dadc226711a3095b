/*
 * Calls the host activity's two consent methods through a single component, which OnWake records
 * in a slot of the current runtime and Instance hands out from there.
 */
#include "orvalis/service_core/privacy/internal/privacy_native_bridge.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::Services::Core {
namespace {

struct Registered {
  static Handle<PrivacyNativeBridge>& Current() { return Runtime::Current().Slot<Registered>().Bridge; }

  Handle<PrivacyNativeBridge> Bridge;
};

}  // namespace

Handle<PrivacyNativeBridge> PrivacyNativeBridge::Instance() { return Registered::Current(); }

void PrivacyNativeBridge::OnWake() { Registered::Current() = this; }

void PrivacyNativeBridge::OnDestroy() { hostActivity_ = {}; }

// The activity is looked up on the first call and kept until OnDestroy. Both callers do this
// inside their try, so an Error from the lookup ends like one from the call.
native::Object PrivacyNativeBridge::Activity() {
  if (!hostActivity_) hostActivity_ = native::CurrentActivity();
  return hostActivity_;
}

std::string PrivacyNativeBridge::GetPrivacyJson() {
  try {
    return Activity().Call<std::string>("callGetProtocolsJson");
  } catch (const Error& error) {
    console::Exception(error);
    return {};
  }
}

void PrivacyNativeBridge::ShowAndroidPrivacyWindow() {
  try {
    Activity().Call("callShowPrivacy");
  } catch (const Error& error) {
    console::Exception(error);
  }
}

}  // namespace Orvalis::Services::Core
