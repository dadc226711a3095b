#pragma once

#include <string>
#include <vector>

#include "orvalis/base/api.h"

namespace CoreKit {

struct ORVALIS_API PermissionUtil {
  struct AndroidPermissions {
    static constexpr const char* READ_CALENDAR = "android.permission.READ_CALENDAR";
    static constexpr const char* WRITE_CALENDAR = "android.permission.WRITE_CALENDAR";
    static constexpr const char* CAMERA = "android.permission.CAMERA";
    static constexpr const char* WRITE_CONTACTS = "android.permission.WRITE_CONTACTS";
    static constexpr const char* GET_ACCOUNTS = "android.permission.GET_ACCOUNTS";
    static constexpr const char* READ_CONTACTS = "android.permission.READ_CONTACTS";
    static constexpr const char* ACCESS_FINE_LOCATION = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr const char* ACCESS_COARSE_LOCATION = "android.permission.ACCESS_COARSE_LOCATION";
    static constexpr const char* RECORD_AUDIO = "android.permission.RECORD_AUDIO";
    static constexpr const char* READ_CALL_LOG = "android.permission.READ_CALL_LOG";
    static constexpr const char* READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";
    static constexpr const char* CALL_PHONE = "android.permission.CALL_PHONE";
    static constexpr const char* WRITE_CALL_LOG = "android.permission.WRITE_CALL_LOG";
    static constexpr const char* USE_SIP = "android.permission.USE_SIP";
    static constexpr const char* PROCESS_OUTGOING_CALLS = "android.permission.PROCESS_OUTGOING_CALLS";
    static constexpr const char* ADD_VOICEMAIL = "android.permission.ADD_VOICEMAIL";
    static constexpr const char* BODY_SENSORS = "android.permission.BODY_SENSORS";
    static constexpr const char* READ_SMS = "android.permission.READ_SMS";
    static constexpr const char* RECEIVE_WAP_PUSH = "android.permission.RECEIVE_WAP_PUSH";
    static constexpr const char* RECEIVE_MMS = "android.permission.RECEIVE_MMS";
    static constexpr const char* RECEIVE_SMS = "android.permission.RECEIVE_SMS";
    static constexpr const char* SEND_SMS = "android.permission.SEND_SMS";
    static constexpr const char* READ_EXTERNAL_STORAGE = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr const char* WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
  };

  /// Whether the player has granted these. Throws `ArgumentError` for none, and `native::Failure`. Main thread only.
  static bool CheckPermissions(const std::vector<std::string>& permissions);
};

}  // namespace CoreKit
