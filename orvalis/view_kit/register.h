#pragma once

namespace Orvalis {

/// Makes the view kit's widgets and windows known to templates. Those of the two modules' kits bear their kit's prefix,
/// such as "HostCommon.UI.DelayConfirm". The rooms with views call it from their own.
void RegisterViewKit();

}  // namespace Orvalis
