#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/native_bridge/hub/singleton.h"
#include "orvalis/platform/native/object.h"

namespace CoreKit {

/// Small services of the device's native side. Main thread only. What fails there throws `native::Failure`, unless a
/// member says otherwise.
class ORVALIS_API NativeUtil final : public Singleton<NativeUtil> {
 public:
  /// Stands for an id that the device does not have.
  static constexpr std::string_view DEFAULTUUID = "default_device_id";

  /// The platform's id, or `DEFAULTUUID` in the editor and on a host without a native layer. It is asked for until it
  /// is not empty.
  static std::string GetAndroidID();
  static std::string GetUUID() { return GetAndroidID(); }
  static std::string GetIOS_UUID() { return std::string(DEFAULTUUID); }

  /// A hash of `device::UniqueId`, in 22 characters.
  static std::string GetDeviceUniqueIdentifier();

  /// `GetUUID`, with the hash in place of `DEFAULTUUID`.
  static std::string GetUniqueId();

  /// Empty if there is none. Needs no agent hub.
  static Orvalis::native::Object hostActivity();

  /// The country of the device's default locale: "CN".
  static std::string GetCountryCode();
  /// This platform has none.
  static std::string GetLocaleIdentifier() { return {}; }

  /// In a build without the store's agent, or if that fails, these log why and give false.
  bool callIsGooglePlayServicesAvailable();
  bool callIsGooglePlayGamesInstalled();

  /// `callback` gets the day that the player picks, on the main thread and at most once. A picker that cannot be shown
  /// is logged.
  void CallShowDatePicker(std::function<void(Orvalis::DateTime)> callback, Orvalis::DateTime openDate);

  std::function<void()> OnTakeScreenAction;
  std::function<void()> OnRecordVideoAction;

  /// Messages from the native side, each of which calls its action.
  void OnTakeScreenShot();
  void OnRecordVideo();

  // This platform offers none of the following. They are here so that a game calls them the same way everywhere.

  bool IsRecordVideo() const { return false; }
  bool CheckPhotoLibraryAccess() const { return false; }
  void RequestPhotoLibraryAccess() {}
  void RequestReview() {}
  void AddScreenShotAndRecordVideoCb() {}
  void ShowScreenShotOrVideoRecordDialog() {}
  void ShowSimpleDialog(std::string_view /*title*/, std::string_view /*content*/, std::string_view /*btnContent*/) {}
  void ShowDialogWithExit(std::string_view /*title*/, std::string_view /*content*/, std::string_view /*btnContent*/) {}

  static constexpr auto kMessages = std::tuple{Orvalis::Message("OnTakeScreenShot", &NativeUtil::OnTakeScreenShot),
                                               Orvalis::Message("OnRecordVideo", &NativeUtil::OnRecordVideo)};
};

}  // namespace CoreKit
