#include "orvalis/native_bridge/device/permission_util.h"

#include "orvalis/base/text/strings.h"
#include "orvalis/platform/native/object.h"

namespace CoreKit {

using namespace Orvalis;

bool PermissionUtil::CheckPermissions(const std::vector<std::string>& permissions) {
  if (permissions.empty()) throw ArgumentError("At least one permission must be given.");
  return native::Class::Require("com.orvalissdk.sdkbridge.util.PermissionUtil")
      .CallStatic<bool>("checkPermissions", text::Join(permissions, ";"));
}

}  // namespace CoreKit
