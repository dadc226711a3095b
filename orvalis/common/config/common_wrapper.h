#pragma once

#include <memory>
#include <string>

#include "orvalis/base/api.h"

namespace Orvalis::Common {

/// The device record. This base knows only the network; a module that can identify the device installs its own.
class ORVALIS_API CommonWrapper {
 public:
  virtual ~CommonWrapper() = default;

  /// The installed record; never null. If there is none yet, it logs an error and installs this base.
  static std::shared_ptr<CommonWrapper> Wrapper();

  /// A second record is refused, with an error in the log, unless it is forced.
  static void SetWrapper(std::shared_ptr<CommonWrapper> wrapper, bool force = false);

  virtual std::string DeviceId() const { return "default_device_id"; }
  virtual std::string ChannelName_DeviceId() const { return {}; }
  virtual std::string LanguageCode() const { return {}; }

  /// Here, whether any network interface is up at this moment.
  virtual bool IsNetworkReachability() const;

  virtual std::string ToString() const;
};

}  // namespace Orvalis::Common
