// A module that says which SDK it finds, built once with the default visibility and once with hidden.
#include <fmt/core.h>

#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/hot_update/module_entry.h"

ORVALIS_MODULE_ENTRY() {
  Orvalis::console::Info(fmt::format("{}", static_cast<const void*>(&Orvalis::OrvalisSDK::Instance())));
}
