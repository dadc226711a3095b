#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/common/config/common_wrapper.h"

namespace HostCommon::Wrapper {

/// The device record as the engine and the device know it, for the game to install with `CommonWrapper::SetWrapper`.
/// Safe from any thread.
class ORVALIS_API HostCommonWrapper : public Orvalis::Common::CommonWrapper {
 public:
  /// What the platform's id falls back to.
  static constexpr const char* DEFAULTUUID = "default_device_id";

  /// While this is false, the device has no id: for a player who has not agreed to share it. True at first.
  static bool CanAccessDeviceId();
  static void SetCanAccessDeviceId(bool canAccess);

  /// The platform's id of the device, or, where it has none, the digest of the engine's unique identifier (22
  /// characters). Found once per runtime; empty while `CanAccessDeviceId` is false.
  std::string DeviceId() const override;
  /// The channel name of the common configuration, "_", and `DeviceId`.
  std::string ChannelName_DeviceId() const override;
  /// Always empty.
  std::string LanguageCode() const override;
  /// True unless the device reports that no network can be reached.
  bool IsNetworkReachability() const override;

  /// The platform's id: here, Android's.
  static std::string GetUUID();
  /// The secure setting "android_id", read through the current activity; `DEFAULTUUID` in the editor, when there is
  /// no such setting, and when it is empty.
  static std::string GetAndroidID();
  static std::string GetIOS_UUID() { return DEFAULTUUID; }
  /// The engine's unique identifier, through MD5 twice, in Base64 without its last two characters.
  static std::string GetDeviceUniqueIdentifier();
};

}  // namespace HostCommon::Wrapper
