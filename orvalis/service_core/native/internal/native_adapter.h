#pragma once

#include <string>
#include <string_view>

#include "orvalis/native_bridge/ciphers/digests.h"
#include "orvalis/native_bridge/device/native_util.h"
#include "orvalis/platform/device/device.h"

namespace Orvalis::Services::Core {

/// The device's ids and network state. The ids are for the main thread, and fail as those of `NativeUtil` do.
struct NativeAdapter {
  static constexpr std::string_view DEFAULTUUID = CoreKit::NativeUtil::DEFAULTUUID;

  /// Both are the platform's id or, where that is `DEFAULTUUID`, a hash of the device's own.
  static std::string DeviceId() { return GetUniqueId(); }
  static std::string GetUniqueId() { return CoreKit::NativeUtil::GetUniqueId(); }

  static std::string GetAndroidID() { return CoreKit::NativeUtil::GetAndroidID(); }
  static std::string GetIOS_UUID() { return CoreKit::NativeUtil::GetIOS_UUID(); }

  static bool IsNetworkReachability() { return device::IsNetworkReachable(); }
};

using MD5 = CoreKit::Utils::CommonUtils::MD5;

}  // namespace Orvalis::Services::Core
