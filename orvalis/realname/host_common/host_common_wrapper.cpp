#include "orvalis/realname/host_common/host_common_wrapper.h"

#include <mutex>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/common/ciphers/digests.h"
#include "orvalis/common/config/common_config.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/native/attach.h"
#include "orvalis/platform/native/object.h"

namespace HostCommon::Wrapper {

using namespace Orvalis;

namespace {

struct DeviceIdCache {
  std::mutex Mutex;
  bool CanAccessDeviceId = true;
  std::string DeviceId;
};

DeviceIdCache& Cache() { return Runtime::Current().Slot<DeviceIdCache>(); }

std::string ReadSecureAndroidId() {
  const native::AttachScope attached;
  const native::Object resolver = native::CurrentActivity().Call<native::Object>("getContentResolver");
  return native::Class::Require("android.provider.Settings$Secure")
      .CallStatic<std::string>("getString", resolver, "android_id");
}

}  // namespace

bool HostCommonWrapper::CanAccessDeviceId() {
  DeviceIdCache& cache = Cache();
  const std::scoped_lock lock(cache.Mutex);
  return cache.CanAccessDeviceId;
}

void HostCommonWrapper::SetCanAccessDeviceId(bool canAccess) {
  DeviceIdCache& cache = Cache();
  const std::scoped_lock lock(cache.Mutex);
  cache.CanAccessDeviceId = canAccess;
}

std::string HostCommonWrapper::DeviceId() const {
  DeviceIdCache& cache = Cache();
  const std::scoped_lock lock(cache.Mutex);
  if (!cache.CanAccessDeviceId) return {};
  if (text::IsBlank(cache.DeviceId)) {
    cache.DeviceId = GetUUID();
    if (cache.DeviceId == DEFAULTUUID) cache.DeviceId = GetDeviceUniqueIdentifier();
  }
  return cache.DeviceId;
}

std::string HostCommonWrapper::ChannelName_DeviceId() const {
  return Common::CommonConfig::Config()->ChannelName() + "_" + DeviceId();
}

std::string HostCommonWrapper::LanguageCode() const { return {}; }

bool HostCommonWrapper::IsNetworkReachability() const { return device::IsNetworkReachable(); }

std::string HostCommonWrapper::GetUUID() { return GetAndroidID(); }

std::string HostCommonWrapper::GetAndroidID() {
  if (device::IsEditor()) return DEFAULTUUID;
  try {
    // A device without the setting answers null, which would leave every such device with one and the same id.
    std::string id = ReadSecureAndroidId();
    return text::IsBlank(id) ? DEFAULTUUID : id;
  } catch (const std::exception&) {
    return DEFAULTUUID;
  }
}

std::string HostCommonWrapper::GetDeviceUniqueIdentifier() {
  return Utils::MD5::GetBase64HashFromString(device::UniqueId(), 2, 2);
}

}  // namespace HostCommon::Wrapper
