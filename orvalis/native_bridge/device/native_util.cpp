#include "orvalis/native_bridge/device/native_util.h"

#include <fmt/core.h>

#include "orvalis/native_bridge/ciphers/digests.h"
#include "orvalis/native_bridge/device/internal/date_callback.h"
#include "orvalis/native_bridge/hub/agent_hub.h"
#include "orvalis/native_bridge/reflection/internal/native_class.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/native/host.h"

namespace CoreKit {

using namespace Orvalis;

namespace {

struct Cache {
  static Cache& Current() { return Runtime::Current().Slot<Cache>(); }

  std::string AndroidId;
  std::string DeviceId;
  native::Object Activity;
};

bool AskGooglePlay(std::string_view method) {
  const native::Class agent = Util::FindNativeClass("com.orvalis.sdk.agent.GooglePlaySpecialAgent");
  if (!agent) {
    console::Info(fmt::format(
        "[MT] GooglePlaySpecialAgent class not found,api: {} 将默认返回false。如果当前不是谷歌包体实机运行，请忽略",
        method));
    return false;
  }
  try {
    return agent.CallStatic<bool>(method);
  } catch (const native::Failure& failure) {
    console::Info(
        fmt::format("[MT] Exception when calling {}: {},如果当前不是谷歌包体实机运行。请忽略", method, failure.what()));
    return false;
  }
}

/// On the native UI thread. The picker counts months from 0.
void ShowDatePicker(const native::Object& activity, const native::Object& listener, DateTime date) {
  const auto theme =
      native::Class::Require("android.R$style").GetStatic<std::int32_t>("Theme_DeviceDefault_Light_Dialog_Alert");
  native::Class::Require("android.app.DatePickerDialog")
      .New(activity, theme, listener, date.Year(), date.Month() - 1, date.Day())
      .Call("show");
}

}  // namespace

std::string NativeUtil::GetAndroidID() {
  std::string& id = Cache::Current().AndroidId;
  // A host without a native layer has no platform id to give, any more than the editor has.
  if (id.empty()) {
    const bool hasPlatform = !device::IsEditor() && native::TryHost();
    id = hasPlatform ? hostActivity().CallStatic<std::string>("getAndroidID") : std::string(DEFAULTUUID);
  }
  return id;
}

std::string NativeUtil::GetDeviceUniqueIdentifier() {
  std::string& id = Cache::Current().DeviceId;
  if (id.empty()) id = Utils::CommonUtils::MD5::GetBase64HashFromString(device::UniqueId(), 2, 2);
  return id;
}

std::string NativeUtil::GetUniqueId() {
  const std::string id = GetUUID();
  return id == DEFAULTUUID ? GetDeviceUniqueIdentifier() : id;
}

native::Object NativeUtil::hostActivity() {
  native::Object& activity = Cache::Current().Activity;
  if (!activity) activity = native::CurrentActivity();
  return activity;
}

std::string NativeUtil::GetCountryCode() {
  return native::Class::Require("java.util.Locale")
      .CallStatic<native::Object>("getDefault")
      .Call<std::string>("getCountry");
}

bool NativeUtil::callIsGooglePlayServicesAvailable() { return AskGooglePlay("isGooglePlayServicesAvailable"); }

bool NativeUtil::callIsGooglePlayGamesInstalled() { return AskGooglePlay("isGooglePlayGamesInstalled"); }

void NativeUtil::CallShowDatePicker(std::function<void(DateTime)> callback, DateTime openDate) {
  DateCallback listener(std::move(callback));
  try {
    const native::Object activity = AgentHub::Instance().hostActivity();
    const auto show = [activity, proxy = listener.MakeProxy(), openDate] { ShowDatePicker(activity, proxy, openDate); };
    activity.Call("runOnUiThread", native::MakeProxy("java.lang.Runnable", {{"run", show}}));
  } catch (const native::Failure& failure) {
    console::Error(fmt::format("[MT] Exception when calling ShowDatePickerAndoird: {}", failure.what()));
    listener.Dispose();
  }
}

// Both call a copy, since an action may replace itself.

void NativeUtil::OnTakeScreenShot() {
  if (const auto action = OnTakeScreenAction) action();
}

void NativeUtil::OnRecordVideo() {
  if (const auto action = OnRecordVideoAction) action();
}

}  // namespace CoreKit
